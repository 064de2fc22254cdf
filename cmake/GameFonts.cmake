# The game's own regular and bold faces (Noto Sans CJK SC, from Debian's fonts-noto-cjk: Latin and
# Chinese, with a real bold weight), cut at build time to the characters that the language files,
# the scene, template and record files and the code's fixed texts use: a new text is covered by the
# next build. The cutting (python3-fonttools) keeps no time stamp, so the files are the same on
# every build of the same sources.
find_file(RAVO_CJK_REGULAR NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED NO_CMAKE_FIND_ROOT_PATH)
find_file(RAVO_CJK_BOLD NotoSansCJK-Bold.ttc PATHS /usr/share/fonts/opentype/noto REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(RAVO_CJK_FACE 2) # Noto Sans CJK SC within the collections
# Debian's fonttools is a module of the system's own Python.
find_program(RAVO_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED NO_CMAKE_FIND_ROOT_PATH)

set(RAVO_BUILT_FONTS ${CMAKE_BINARY_DIR}/fonts)
file(GLOB_RECURSE _ravo_text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.json
     ${PROJECT_SOURCE_DIR}/resources/Language/*.txt ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/engine/ui/*.cpp ${PROJECT_SOURCE_DIR}/engine/ui/*.h)
set(_ravo_subset ${PROJECT_SOURCE_DIR}/tools/subset-fonts.py)
# The character list is rewritten only when it changes; the fonts are cut again only then.
add_custom_command(
  OUTPUT ${RAVO_BUILT_FONTS}/characters.stamp
  BYPRODUCTS ${RAVO_BUILT_FONTS}/characters.txt
  COMMAND ${RAVO_FONT_PYTHON} ${_ravo_subset} characters ${RAVO_BUILT_FONTS}/characters.txt
          ${PROJECT_SOURCE_DIR}/resources ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/engine/ui
  COMMAND ${CMAKE_COMMAND} -E touch ${RAVO_BUILT_FONTS}/characters.stamp
  DEPENDS ${_ravo_subset} ${_ravo_text_sources}
  COMMENT "Collecting the characters the game shows"
  VERBATIM)
foreach(_ravo_weight Regular Bold)
  string(TOUPPER ${_ravo_weight} _ravo_upper)
  add_custom_command(
    OUTPUT ${RAVO_BUILT_FONTS}/${_ravo_weight}.otf
    COMMAND ${RAVO_FONT_PYTHON} ${_ravo_subset} subset ${RAVO_BUILT_FONTS}/characters.txt
            ${RAVO_CJK_${_ravo_upper}} ${RAVO_CJK_FACE} ${RAVO_BUILT_FONTS}/${_ravo_weight}.otf
    DEPENDS ${_ravo_subset} ${RAVO_BUILT_FONTS}/characters.txt ${RAVO_CJK_${_ravo_upper}}
    COMMENT "Cutting the ${_ravo_weight} font to those characters"
    VERBATIM)
endforeach()
add_custom_target(game_fonts ALL DEPENDS ${RAVO_BUILT_FONTS}/characters.stamp ${RAVO_BUILT_FONTS}/Regular.otf
                                         ${RAVO_BUILT_FONTS}/Bold.otf)
install(FILES ${RAVO_BUILT_FONTS}/Regular.otf ${RAVO_BUILT_FONTS}/Bold.otf
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ravogame/fonts)
