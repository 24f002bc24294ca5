# One fuzz test: a fresh copy of the seed corpus, then the fuzzer on it.
#   cmake -D FUZZER=... -D OPTIONS="..." -D SEEDS=dir -D CORPUS=dir -D ARTIFACTS=dir -P RunFuzzer.cmake
# A target without seeds starts from an empty corpus.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
if(IS_DIRECTORY ${SEEDS})
  file(COPY ${SEEDS}/ DESTINATION ${CORPUS})
endif()
file(MAKE_DIRECTORY ${ARTIFACTS})

separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(COMMAND ${FUZZER} ${options} ${CORPUS} RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(WRITE ${CORPUS}.log "${log}")

string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" executed "${log}")
set(executed ${CMAKE_MATCH_1})
string(REGEX MATCH "stat::new_units_added: *([0-9]+)" added "${log}")
set(added ${CMAKE_MATCH_1})
if(NOT status EQUAL 0)
  string(LENGTH "${log}" length)
  math(EXPR start "${length} - 6000")
  if(start LESS 0)
    set(start 0)
  endif()
  string(SUBSTRING "${log}" ${start} -1 tail)
  message(FATAL_ERROR "${tail}\nthe fuzzer failed (status ${status}); its input is under ${ARTIFACTS}, "
                      "its whole log in ${CORPUS}.log")
endif()
message(STATUS "${executed} executions, ${added} new inputs: ok")
