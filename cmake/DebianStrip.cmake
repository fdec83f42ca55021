# Run by CPack after it has installed the package's files into its staging folder: removes the
# sections that Debian's own stripping removes and a plain strip keeps (.comment, .note).
file(GLOB _programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/*)
foreach(program IN LISTS _programs)
  execute_process(COMMAND ${CPACK_TARVINO_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "strip of ${program} failed")
  endif()
endforeach()
