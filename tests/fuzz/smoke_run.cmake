# Runs one fuzz target for a bounded number of inputs from its seed corpus (see CMakeLists.txt):
# cmake -DTARGET=... -DRUNS=N -DWORK=dir -DCORPUS=dir -P smoke_run.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(NOT IS_DIRECTORY ${CORPUS})
  message(FATAL_ERROR "no seed corpus ${CORPUS}: build the target fuzz_corpora first")
endif()
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${TARGET} -runs=${RUNS} -seed=1 -max_len=65536 -artifact_prefix=${WORK}/ ${WORK} ${CORPUS}
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed (${rc})")
endif()
