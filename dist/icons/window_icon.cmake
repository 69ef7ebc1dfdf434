# Writes OUT, a C++ source holding the game's icon as the window's
# _NET_WM_ICON: the desktop icon SVG rendered at each size, as words of
# width, height, then ARGB pixels, rows from the top.
#   cmake -DSVG=... -DOUT=... -DWORK=... -DRSVG=rsvg-convert -DCONVERT=convert -P window_icon.cmake
set(words "")
set(count 0)
foreach(size 16 32 48 64 128)
  set(png ${WORK}/icon-${size}.png)
  set(raw ${WORK}/icon-${size}.rgba)
  execute_process(COMMAND ${RSVG} -w ${size} -h ${size} -o ${png} ${SVG} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CONVERT} ${png} -depth 8 RGBA:${raw} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${raw} hex HEX)
  # RGBA bytes to one ARGB word each.
  string(REGEX REPLACE "(..)(..)(..)(..)" "0x\\4\\1\\2\\3u," hex "${hex}")
  string(REGEX REPLACE "((0x[0-9a-f]+u,){8})" "\\1\n" hex "${hex}")
  string(APPEND words "${size}u, ${size}u,\n${hex}\n")
  math(EXPR count "${count} + 2 + ${size} * ${size}")
endforeach()
file(WRITE ${OUT}.new "// Made by dist/icons/window_icon.cmake from dist/icons/kestrix.svg.
#include \"engine/window.h\"

const uint32_t mwk_window_icon[] = {
${words}};
const unsigned mwk_window_icon_words = ${count};
")
file(RENAME ${OUT}.new ${OUT})
