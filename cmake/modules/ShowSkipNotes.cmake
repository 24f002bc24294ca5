# Prints the reason of every Linux test that skipped in the last ctest run.
# Usage: cmake -DNOTES=FOLDER -P ShowSkipNotes.cmake
file(GLOB notes "${NOTES}/*")
list(SORT notes)
foreach(note IN LISTS notes)
  file(READ "${note}" reason)
  string(STRIP "${reason}" reason)
  message("Skipped ${reason}")
endforeach()
