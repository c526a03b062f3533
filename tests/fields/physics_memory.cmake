# The body physics field and the frame-memory services. Included from tests/CMakeLists.txt inside
# its fxhost block, so paths are relative to tests/.

# The shaders, checked by an independent GLSL compiler; needs no GL context.
add_executable(ruvo_physics_memory_unit_tests fields/physics_memory_shaders_test.cpp)
target_link_libraries(ruvo_physics_memory_unit_tests PRIVATE ruvofx_core GTest::gtest_main)
target_compile_definitions(ruvo_physics_memory_unit_tests PRIVATE GLSLANG_VALIDATOR="${GLSLANG_VALIDATOR}")
gtest_discover_tests(ruvo_physics_memory_unit_tests PROPERTIES LABELS unit)

add_executable(ruvo_physics_memory_tests
  fields/physics_field_gl_test.cpp
  fields/physics_pipeline_gl_test.cpp
  fields/frame_memory_gl_test.cpp)
target_link_libraries(ruvo_physics_memory_tests PRIVATE ruvofx_core fxhost GTest::gtest_main)
gtest_discover_tests(ruvo_physics_memory_tests PROPERTIES LABELS gl)

# Replaces the global operator new to count allocations, so it gets a binary of its own.
add_executable(ruvo_frame_memory_steady_frame_tests fields/frame_memory_steady_frame_gl_test.cpp)
target_link_libraries(ruvo_frame_memory_steady_frame_tests PRIVATE ruvofx_core fxhost allocation_counter GTest::gtest_main)
gtest_discover_tests(ruvo_frame_memory_steady_frame_tests PROPERTIES LABELS gl)
