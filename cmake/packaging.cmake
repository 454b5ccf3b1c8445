# Installing the game as a Debian program: the executable in bin/, its content (scenes, ad
# settings, the remote configuration, the textures and sounds the build draws) in
# share/busgame/, where the program looks first, beside a desktop entry and an icon.
# `cpack -G DEB` in the build tree (scripts/package) makes the .deb.
include(GNUInstallDirs)

set(BUSGAME_ICON "${CMAKE_BINARY_DIR}/icon/busgame.png")
add_custom_command(OUTPUT ${BUSGAME_ICON}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/app_icon.py ${BUSGAME_ICON}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/app_icon.py ${CMAKE_SOURCE_DIR}/tools/textures.py
  COMMENT "Drawing the program's icon")
add_custom_target(busgame_icon ALL DEPENDS ${BUSGAME_ICON})

set(busgame_share "${CMAKE_INSTALL_DATADIR}/busgame")
install(TARGETS busgame RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BUSGAME_CONTENT_DIR}/build.json DESTINATION ${busgame_share})
install(DIRECTORY ${BUSGAME_CONTENT_DIR}/scenes ${BUSGAME_CONTENT_DIR}/ads ${BUSGAME_CONTENT_DIR}/remote
        DESTINATION ${busgame_share})
install(DIRECTORY ${BUSGAME_TEXTURE_DIR}/ DESTINATION ${busgame_share}/textures FILES_MATCHING PATTERN "*.png")
install(DIRECTORY ${BUSGAME_SOUND_DIR}/ DESTINATION ${busgame_share}/sounds FILES_MATCHING PATTERN "*.wav")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/busgame.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BUSGAME_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME busgame)
set(CPACK_PACKAGE_VENDOR "busgame developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bus driving and parking game")
set(CPACK_PACKAGE_CONTACT "busgame developers <busgame@localhost>")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages come from dpkg-shlibdeps; the UI font and the OpenGL driver are
# loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
include(CPack)
