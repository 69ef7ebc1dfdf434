# Checks a language's catalogue and compiles it: every message of the
# template translated, none fuzzy, every format with the conversions of its
# English text (msgfmt --check); a catalogue that fails is not compiled, and
# the build stops.
# cmake -DMSGFMT=msgfmt -DMSGCMP=msgcmp -DPO=ll.po -DPOT=kestrix.pot -DMO=kestrix.mo -P compile.cmake
execute_process(COMMAND ${MSGCMP} ${PO} ${POT} RESULT_VARIABLE missing ERROR_VARIABLE why)
if(NOT missing EQUAL 0)
  message(FATAL_ERROR "${PO} lacks translations of the template's messages (make po updates it):\n${why}")
endif()
get_filename_component(folder ${MO} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
execute_process(COMMAND ${MSGFMT} --check --statistics -o ${MO}.new ${PO}
                RESULT_VARIABLE failed ERROR_VARIABLE report)
string(STRIP "${report}" report)
if(NOT failed EQUAL 0)
  file(REMOVE ${MO}.new)
  message(FATAL_ERROR "${PO} is refused:\n${report}")
endif()
if(report MATCHES "fuzzy|untranslated")
  file(REMOVE ${MO}.new)
  message(FATAL_ERROR "${PO} is incomplete (${report}): every message must be translated, none fuzzy")
endif()
file(RENAME ${MO}.new ${MO})
message(STATUS "${PO}: ${report}")
