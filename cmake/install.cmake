# What `cmake --install` puts where, and the Debian package made from it with `cpack -G DEB`.
# The menu program is installed as `lexivant` (the name users type); the tutor and the processor
# stand beside it so that each can still be started on its own.
include(GNUInstallDirs)

if(TARGET lexi)
  install(PROGRAMS $<TARGET_FILE:lexi> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME lexivant)
endif()
install(TARGETS lexi000 lexi001 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window, the voice and the PDF drawing are modules that the binaries look for in
# ../lib/lexivant beside their own folder, whatever the distribution's library folder is called.
foreach(module lexi_sdl_module lexi_flite_module lexi_pdf_module)
  if(TARGET ${module})
    install(TARGETS ${module} LIBRARY DESTINATION lib/lexivant)
  endif()
endforeach()

set(LEXI_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/lexivant)
install(FILES demo/DEMO.LST demo/sample.txt DESTINATION ${LEXI_SHARE_DIR}/demo)
if(EXISTS ${CMAKE_SOURCE_DIR}/data/wordlists)
  install(DIRECTORY data/wordlists/ DESTINATION ${LEXI_SHARE_DIR}/wordlists)
endif()

install(FILES data/org.lexivant.Lexivant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/org.lexivant.Lexivant.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/icons/lexivant-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME org.lexivant.Lexivant.png)
endforeach()
install(FILES data/icons/lexivant.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.lexivant.Lexivant.svg)

set(man_pages)
foreach(page lexivant lexi000 lexi001)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/man/${page}.1
            -DINCLUDE_DIR=${CMAKE_SOURCE_DIR}/man -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/man-page.cmake
    DEPENDS man/${page}.1 man/platform-options.inc cmake/man-page.cmake)
  list(APPEND man_pages ${out})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lexivant)
set(CPACK_PACKAGE_VENDOR "The LEXIVANT! developers")
set(CPACK_PACKAGE_CONTACT "The LEXIVANT! developers <lexivant@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "spelling tutor for young learners")
set(CPACK_PACKAGE_DESCRIPTION
    "Drills word lists in sets, in Tutor and Test mode, with praise, tunes, an animated face,\n\
grades, score records, problem words and word search puzzles; turns any text into a word\n\
list; prints worksheets and progress reports. Works offline, voice included.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# The PDFs look best with these fonts; without them Pango falls back to whatever is installed.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-sil-andika")
include(CPack)
