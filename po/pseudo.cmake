# The pseudo-language of the layout tests: every message of the template run
# through kestrix-pseudo (accents on every letter, 40 % longer), under the
# language name en@pseudo.
# cmake -DMSGEN=msgen -DMSGFILTER=msgfilter -DFILTER=kestrix-pseudo -DPOT=kestrix.pot -DOUT=pseudo.po -P pseudo.cmake
execute_process(COMMAND ${MSGEN} -o ${OUT}.en ${POT} COMMAND_ERROR_IS_FATAL ANY)
file(READ ${OUT}.en text)
string(REPLACE "\"Language: \\n\"" "\"Language: en@pseudo\\n\"" text "${text}")
string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
file(WRITE ${OUT}.en "${text}")
execute_process(COMMAND ${MSGFILTER} --keep-header -i ${OUT}.en -o ${OUT} ${FILTER} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${OUT}.en)
