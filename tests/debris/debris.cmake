# Debris: the material table and shaders (no GL), and the passes on a real GL context. Included
# from tests/CMakeLists.txt inside its fxhost block, so paths are relative to tests/.

add_executable(ruvo_debris_unit_tests debris/material_presets_test.cpp)
target_link_libraries(ruvo_debris_unit_tests PRIVATE ruvofx_core GTest::gtest_main)
target_compile_definitions(ruvo_debris_unit_tests PRIVATE GLSLANG_VALIDATOR="${GLSLANG_VALIDATOR}")
gtest_discover_tests(ruvo_debris_unit_tests PROPERTIES LABELS unit)

add_executable(ruvo_debris_gl_tests debris/debris_simulation_gl_test.cpp debris/debris_rendering_gl_test.cpp)
target_link_libraries(ruvo_debris_gl_tests PRIVATE ruvofx_core fxhost GTest::gtest_main)
gtest_discover_tests(ruvo_debris_gl_tests PROPERTIES LABELS gl)

add_executable(ruvo_debris_pipeline_tests debris/debris_pipeline_gl_test.cpp)
target_link_libraries(ruvo_debris_pipeline_tests PRIVATE ruvofx_core fxhost GTest::gtest_main)
gtest_discover_tests(ruvo_debris_pipeline_tests PROPERTIES LABELS gl)

# Replaces the global operator new to count allocations, so it gets a binary of its own.
add_executable(ruvo_debris_steady_frame_tests debris/debris_steady_frame_gl_test.cpp)
target_link_libraries(ruvo_debris_steady_frame_tests PRIVATE ruvofx_core fxhost allocation_counter GTest::gtest_main)
gtest_discover_tests(ruvo_debris_steady_frame_tests PROPERTIES LABELS gl)
