# `make run` builds what the demo needs and nothing more: make's dry run of it
# holds one build command, and that names the demo's target.
execute_process(COMMAND make --no-print-directory -n -C ${SOURCE_DIR} BUILD_DIR=${BUILD_DIR} run
                OUTPUT_VARIABLE commands ERROR_VARIABLE errors RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "make -n run failed:\n${errors}")
endif()
string(REGEX MATCHALL "cmake --build [^\n]*" builds "${commands}")
list(LENGTH builds count)
if(NOT count EQUAL 1 OR NOT builds MATCHES "--target tabulon( |$)")
  message(FATAL_ERROR "make run builds more than the demo:\n${commands}")
endif()
