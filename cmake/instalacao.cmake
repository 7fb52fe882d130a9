# What `cmake --install` puts where (GNUInstallDirs), and the Debian package CPack makes from
# it (`./kiru.sh package`). The data files live under dist/.
include(GNUInstallDirs)

# The date of the version in project(): the man pages, the metainfo release and the package's
# changelog carry it. Move it with the version.
set(KIRU_DATA_VERSAO "2026-12-24")
set(KIRU_MANTENEDOR "KIRU maintainers <maintainers@users.noreply.c-seed-6315bf91.example>"
    CACHE STRING "Maintainer of the Debian package (name <address>)")
# Where the project is published: the metainfo's homepage and screenshot, and the package's
# Homepage field. The AppStream id is this address's domain reversed.
set(KIRU_PAGINA "https://kiru.example/" CACHE STRING "The project's home page")
set(KIRU_ID_APPSTREAM "example.kiru.KIRU" CACHE STRING "AppStream component id")

set(KIRU_DIST ${CMAKE_SOURCE_DIR}/dist)
set(KIRU_GERADO ${CMAKE_BINARY_DIR}/gerado)

# --version of both programs.
configure_file(${CMAKE_SOURCE_DIR}/cmake/kiru_versao.h.in ${KIRU_GERADO}/kiru_versao.h @ONLY)
target_include_directories(kiru PRIVATE ${KIRU_GERADO})
target_include_directories(kiru-sim PRIVATE ${KIRU_GERADO})

install(TARGETS kiru kiru-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Relocations resolved at start, so the whole table can be made read-only.
target_link_options(kiru PRIVATE -Wl,-z,now)
target_link_options(kiru-sim PRIVATE -Wl,-z,now)

# Desktop entry, file type, AppStream metainfo.
install(FILES ${KIRU_DIST}/kiru.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KIRU_DIST}/kiru-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME kiru.xml)
set(KIRU_URL_PAGINA "${KIRU_PAGINA}")
set(KIRU_URL_CAPTURA "${KIRU_PAGINA}screenshots/principal.png")
configure_file(${KIRU_DIST}/kiru.metainfo.xml.in
               ${KIRU_GERADO}/${KIRU_ID_APPSTREAM}.metainfo.xml @ONLY)
install(FILES ${KIRU_GERADO}/${KIRU_ID_APPSTREAM}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons in the hicolor theme: the drawing itself and the sizes made from it at build time.
install(FILES ${KIRU_DIST}/icones/kiru.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(KIRU_RSVG_CONVERT rsvg-convert)
set(KIRU_TAMANHOS_ICONE 16 22 24 32 48 64 128 256)
set(icones_png "")
if(KIRU_RSVG_CONVERT)
  foreach(t IN LISTS KIRU_TAMANHOS_ICONE)
    set(png ${KIRU_GERADO}/icones/${t}x${t}/kiru.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${KIRU_GERADO}/icones/${t}x${t}
      COMMAND ${KIRU_RSVG_CONVERT} -w ${t} -h ${t} -o ${png} ${KIRU_DIST}/icones/kiru.svg
      DEPENDS ${KIRU_DIST}/icones/kiru.svg VERBATIM)
    list(APPEND icones_png ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${t}x${t}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the SVG icon is installed")
endif()

# Man pages and the package's documents, compressed as Debian wants them (gzip -9n: no name
# or time stamp inside, so the same sources give the same bytes).
execute_process(COMMAND date -u -R -d "${KIRU_DATA_VERSAO} 12:00"
                OUTPUT_VARIABLE KIRU_DATA_CHANGELOG OUTPUT_STRIP_TRAILING_WHITESPACE)
set(CPACK_PACKAGE_CONTACT "${KIRU_MANTENEDOR}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(KIRU_VERSAO_DEBIAN "${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
set(documentos_gz "")
foreach(par IN ITEMS "man/kiru.1.in;kiru.1" "man/kiru-sim.1.in;kiru-sim.1"
                     "changelog.Debian.in;changelog.Debian")
  list(GET par 0 origem)
  list(GET par 1 nome)
  configure_file(${KIRU_DIST}/${origem} ${KIRU_GERADO}/${nome} @ONLY)
  add_custom_command(OUTPUT ${KIRU_GERADO}/${nome}.gz
    COMMAND gzip -9n -c ${KIRU_GERADO}/${nome} > ${KIRU_GERADO}/${nome}.gz
    DEPENDS ${KIRU_GERADO}/${nome})
  list(APPEND documentos_gz ${KIRU_GERADO}/${nome}.gz)
endforeach()
add_custom_target(kiru_dados_instalacao ALL DEPENDS ${icones_png} ${documentos_gz})
install(FILES ${KIRU_GERADO}/kiru.1.gz ${KIRU_GERADO}/kiru-sim.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KIRU_DIST}/copyright ${KIRU_GERADO}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kiru)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kiru)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "KIRU")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/pacote)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET _kiru)
  # The Python module is built for the interpreter found at configure time.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${KIRU_PYTHON_MENOR_SEGUINTE}), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3-pandas")
endif()
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KIRU_PAGINA}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulator of equation systems drawn as block diagrams")
# Lines under 80 characters: Debian shows them as they stand.
set(CPACK_PACKAGE_DESCRIPTION
  "KIRU models a system of equations as a block diagram. Each block is a name
and one equation; algebraic blocks compute their output, and a block whose
output carries the prefix D4 or D3 is a differential equation advanced by a
fourth-order Runge-Kutta step or by Kutta's third-order step.

Blocks are kept in a block library, placed and linked on a flowchart, and
simulated over segments of the independent variable; the results are read as
a table, a line graph or a printout. Projects are .PRJ text files. The
interface is in Portuguese.

The package also holds kiru-sim, which runs a project or evaluates one
expression from the command line, without any window.")
include(CPack)

# The package's checks: built, unpacked, its files where the desktop looks for them.
if(KIRU_TESTS AND NOT KIRU_SANITIZE)
  add_test(NAME pacote
    COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/verifica-pacote.sh ${CMAKE_BINARY_DIR}
            ${PROJECT_VERSION} ${KIRU_ID_APPSTREAM})
  set_tests_properties(pacote PROPERTIES TIMEOUT 300 ENVIRONMENT "LC_ALL=C.UTF-8")
endif()
# The command-line tests run the real kiru.
if(TARGET test_app_ui)
  target_compile_definitions(test_app_ui PRIVATE KIRU_PATH="$<TARGET_FILE:kiru>"
                             KIRU_VERSAO_ESPERADA="${PROJECT_VERSION}")
  add_dependencies(test_app_ui kiru)
endif()
