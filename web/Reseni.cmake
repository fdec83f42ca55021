# Computes the kept solutions that the page ships: runs a native tarvino-sila with a cache folder
# of its own and copies every solution it kept into CIL, with seznam.json naming them.
#   cmake -DSILA=<tarvino-sila> -DCIL=<folder> -P Reseni.cmake
set(_mezipamet ${CIL}.mezipamet)
file(REMOVE_RECURSE ${_mezipamet} ${CIL})
file(MAKE_DIRECTORY ${_mezipamet} ${CIL})
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CACHE_HOME=${_mezipamet} ${SILA}
  OUTPUT_QUIET RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "tarvino-sila ended with ${_status}")
endif()
file(GLOB _reseni ${_mezipamet}/tarvino/mistr-*.bin)
if(NOT _reseni)
  message(FATAL_ERROR "tarvino-sila kept no solution in ${_mezipamet}")
endif()
set(_nazvy)
foreach(_soubor IN LISTS _reseni)
  get_filename_component(_nazev ${_soubor} NAME)
  # Readable by any web server that serves the folder.
  file(COPY ${_soubor} DESTINATION ${CIL} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  list(APPEND _nazvy "\"${_nazev}\"")
endforeach()
list(JOIN _nazvy ", " _seznam)
file(WRITE ${CIL}/seznam.json "[${_seznam}]\n")
file(REMOVE_RECURSE ${_mezipamet})
