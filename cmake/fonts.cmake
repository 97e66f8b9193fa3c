# The game's 8 x 16 and 8 x 8 fonts, converted at build time from the console
# fonts of Debian's console-setup-linux (see README for their licence).
find_file(TARVIK_FONT_16 Uni2-VGA16.psf.gz PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
find_file(TARVIK_FONT_8 Uni2-VGA8.psf.gz PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
if(NOT TARVIK_FONT_16 OR NOT TARVIK_FONT_8)
  message(FATAL_ERROR "The console fonts are missing: apt-get install console-setup-linux")
endif()
set(FONT_DIR ${CMAKE_BINARY_DIR}/generated/platform)
add_custom_command(
  OUTPUT ${FONT_DIR}/font_data.inc
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FONT_DIR}
  COMMAND sh -c "gzip -dc '${TARVIK_FONT_16}' > '${FONT_DIR}/font16.psf'"
  COMMAND sh -c "gzip -dc '${TARVIK_FONT_8}' > '${FONT_DIR}/font8.psf'"
  COMMAND fontgen ${FONT_DIR}/font16.psf ${FONT_DIR}/font8.psf ${FONT_DIR}/font_data.inc
  DEPENDS fontgen ${TARVIK_FONT_16} ${TARVIK_FONT_8}
  COMMENT "Converting the console fonts"
  VERBATIM)
target_sources(tarvik_platform PRIVATE ${FONT_DIR}/font_data.inc)
