# cmake -DSQLITE3=<program> -DOUTPUT=<file> -DSCRIPTS=<a.sql;b.sql;...> -P MakeDefinitionDatabase.cmake
# Makes the definition database OUTPUT from the SQL scripts, in their order,
# with the sqlite3 program: beside OUTPUT first, checked, then renamed over
# it, so a failed script leaves the earlier database (or none) in place.
get_filename_component(_folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${_folder}")
set(_temp "${OUTPUT}.making")
file(REMOVE "${_temp}" "${_temp}-journal")
set(_reads)
foreach(_script IN LISTS SCRIPTS)
  list(APPEND _reads ".read ${_script}")
endforeach()
execute_process(COMMAND "${SQLITE3}" -bail "${_temp}" "BEGIN;" ${_reads} "COMMIT;" "PRAGMA integrity_check;"
                RESULT_VARIABLE _status OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
string(STRIP "${_out}" _out)
if(NOT _status EQUAL 0 OR NOT _out STREQUAL "ok")
  file(REMOVE "${_temp}" "${_temp}-journal")
  message(FATAL_ERROR "The definition database ${OUTPUT} cannot be made: ${_err}${_out}")
endif()
file(RENAME "${_temp}" "${OUTPUT}")
