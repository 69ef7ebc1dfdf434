# make po: po/kestrix.pot from the freshly extracted template (without its
# creation date, so that it changes only with the messages), then every
# language of po/LINGUAS brought up to it: new messages added untranslated,
# changed ones marked fuzzy with the old translation as a start, and a new
# language's catalogue begun from the template.
# cmake -DSOURCE=po/ -DPOT=build/po/kestrix.pot -DMSGMERGE=... -DMSGINIT=... -P update.cmake
file(READ ${POT} text)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\\\\n\"\n" "" text "${text}")
file(WRITE ${SOURCE}/kestrix.pot "${text}")
file(STRINGS ${SOURCE}/LINGUAS languages REGEX "^[^#]")
foreach(ll IN LISTS languages)
  string(STRIP "${ll}" ll)
  set(po ${SOURCE}/${ll}.po)
  if(EXISTS ${po})
    execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --previous ${po} ${SOURCE}/kestrix.pot
                    COMMAND_ERROR_IS_FATAL ANY)
  else()
    execute_process(COMMAND ${MSGINIT} --no-translator --locale=${ll}.UTF-8 -i ${SOURCE}/kestrix.pot -o ${po}
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  message(STATUS "${po}: up to date with the template; translate what is new or fuzzy")
endforeach()
