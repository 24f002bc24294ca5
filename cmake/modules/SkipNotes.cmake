# ctest shows no output of a skipped test, so a test that skips leaves its reason
# as a note in TRELVIN_SKIP_NOTES (a test gets the folder and its own name in the
# environment: trelvin_skip_notes(TEST)), and ctest prints the notes once all
# tests have run. CTestCustom.cmake is read from the top of the build folder.
set(TRELVIN_SKIP_NOTES ${CMAKE_BINARY_DIR}/Testing/skip-notes)
file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
  "set(CTEST_CUSTOM_PRE_TEST \"\\\"${CMAKE_COMMAND}\\\" -E rm -rf \\\"${TRELVIN_SKIP_NOTES}\\\"\")\n"
  "set(CTEST_CUSTOM_POST_TEST \"\\\"${CMAKE_COMMAND}\\\" \\\"-DNOTES=${TRELVIN_SKIP_NOTES}\\\" -P \\\"${CMAKE_CURRENT_LIST_DIR}/ShowSkipNotes.cmake\\\"\")\n")

function(trelvin_skip_notes test)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "TRELVIN_TEST_NAME=${test}"
                                                          "TRELVIN_SKIP_NOTES=${TRELVIN_SKIP_NOTES}")
endfunction()
