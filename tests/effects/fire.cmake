# The fire look on a real GL context, through plugMain (EGL surfaceless on Mesa's llvmpipe).
add_executable(ruvo_fire_look_tests effects/fire_look_gl_test.cpp)
target_link_libraries(ruvo_fire_look_tests PRIVATE ruvofx_core fxhost GTest::gtest_main)
gtest_discover_tests(ruvo_fire_look_tests PROPERTIES LABELS gl)

# The contact sheet, made by the ruvofx tool from the built plugin.
if(TARGET ruvofx AND TARGET RuvoFire)
  add_executable(ruvo_fire_sheet_test effects/fire_sheet_test.cpp)
  target_link_libraries(ruvo_fire_sheet_test PRIVATE fxhost GTest::gtest_main)
  target_compile_definitions(ruvo_fire_sheet_test PRIVATE RUVOFX_PATH="$<TARGET_FILE:ruvofx>"
                                                          RUVOFIRE_PATH="$<TARGET_FILE:RuvoFire>")
  add_dependencies(ruvo_fire_sheet_test ruvofx RuvoFire)
  gtest_discover_tests(ruvo_fire_sheet_test PROPERTIES LABELS gl)
endif()
