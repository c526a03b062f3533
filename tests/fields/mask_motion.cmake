# Tests of the stabilisation, mask, motion and reveal passes. Included from tests/CMakeLists.txt
# inside its fxhost block.

# The shaders against an independent GLSL compiler: no GL needed.
add_executable(ruvo_mask_motion_unit_tests fields/mask_motion_shader_text_test.cpp)
target_link_libraries(ruvo_mask_motion_unit_tests PRIVATE ruvofx_core GTest::gtest_main)
target_compile_definitions(ruvo_mask_motion_unit_tests PRIVATE GLSLANG_VALIDATOR="${GLSLANG_VALIDATOR}")
gtest_discover_tests(ruvo_mask_motion_unit_tests PROPERTIES LABELS unit)

# The passes on a real GL context, driven directly and through the host entry point.
add_executable(ruvo_mask_motion_tests
  fields/mask_field_gl_test.cpp
  fields/motion_field_gl_test.cpp
  fields/reveal_field_gl_test.cpp
  fields/stabilisation_gl_test.cpp)
target_link_libraries(ruvo_mask_motion_tests PRIVATE ruvofx_core fxhost GTest::gtest_main)
gtest_discover_tests(ruvo_mask_motion_tests PROPERTIES LABELS gl)

# Replaces the global operator new to count allocations, so it gets a binary of its own.
add_executable(ruvo_mask_motion_steady_tests fields/motion_reveal_steady_frame_gl_test.cpp)
target_link_libraries(ruvo_mask_motion_steady_tests PRIVATE ruvofx_core fxhost allocation_counter GTest::gtest_main)
gtest_discover_tests(ruvo_mask_motion_steady_tests PROPERTIES LABELS gl)
