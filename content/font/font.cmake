# The game font: rendered into data/system.dat at build time as a
# monochrome Allegro font (characters 32..126), so every print takes the
# colour it is given. Edit these two lines to change face or size.
set(KESTRIX_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(KESTRIX_FONT_PIXELS 18)   # pixels per em; the line is 22 pixels high in 640 x 480
