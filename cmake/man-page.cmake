# Makes an installable manual page: the shared option list pasted in where a page asks for it
# (man's own .so would need the piece installed beside the pages), then compressed.
#   cmake -DIN=page.1 -DINCLUDE_DIR=man -DOUT=page.1.gz -P man-page.cmake
file(READ "${IN}" page)
file(READ "${INCLUDE_DIR}/platform-options.inc" options)
string(REPLACE ".so platform-options.inc\n" "${options}" page "${page}")
get_filename_component(name "${IN}" NAME)
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(WRITE "${out_dir}/${name}" "${page}")
execute_process(COMMAND gzip -9 -n -f "${out_dir}/${name}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip failed on ${name}")
endif()
