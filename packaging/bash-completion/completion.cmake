# Writes the bash completion script: runs every built command with its
# hidden option --completion and puts the option tables it prints into the
# template. Called by the build with -DBIN_DIR=... -DCOMMANDS="a b ..."
# -DTEMPLATE=... -DOUTPUT=...
separate_arguments(COMMANDS)
set(VOVOZ4_COMPLETION_TABLES "")
foreach(cmd ${COMMANDS})
  execute_process(COMMAND ${BIN_DIR}/${cmd} --completion RESULT_VARIABLE status OUTPUT_VARIABLE table
                  ERROR_VARIABLE problem)
  if(NOT status EQUAL 0 OR table STREQUAL "")
    message(FATAL_ERROR "${cmd} --completion: status ${status} ${problem}")
  endif()
  # The table goes into single quotes of the script.
  if(table MATCHES "['\\\\]")
    message(FATAL_ERROR "${cmd} --completion: a quote or backslash in the table")
  endif()
  string(STRIP "${table}" table)
  string(APPEND VOVOZ4_COMPLETION_TABLES "    ${cmd}) echo '${table}' ;;\n")
endforeach()
string(STRIP "${VOVOZ4_COMPLETION_TABLES}" VOVOZ4_COMPLETION_TABLES)
string(PREPEND VOVOZ4_COMPLETION_TABLES "    ")
string(REPLACE ";" " " VOVOZ4_COMMAND_WORDS "${COMMANDS}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
