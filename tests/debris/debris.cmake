# Debris: the material table and shaders (no GL), and the passes on a real GL context. Included
# from tests/CMakeLists.txt inside its fxhost block, so paths are relative to tests/.

add_executable(ruvo_debris_unit_tests debris/material_presets_test.cpp)
target_link_libraries(ruvo_debris_unit_tests PRIVATE ruvofx_core GTest::gtest_main)
target_compile_definitions(ruvo_debris_unit_tests PRIVATE GLSLANG_VALIDATOR="${GLSLANG_VALIDATOR}")
gtest_discover_tests(ruvo_debris_unit_tests PROPERTIES LABELS unit)

add_executable(ruvo_debris_gl_tests debris/debris_simulation_gl_test.cpp debris/debris_rendering_gl_test.cpp)
target_link_libraries(ruvo_debris_gl_tests PRIVATE ruvofx_core fxhost GTest::gtest_main)
gtest_discover_tests(ruvo_debris_gl_tests PROPERTIES LABELS gl)
