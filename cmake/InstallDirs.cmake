# Where installed files go, for every install rule of the project. A new
# program or module adds one rule with one of these folders, and
# `cmake --install` and the package take it along; the Python module, say:
#   install(TARGETS vantrel_python LIBRARY DESTINATION ${VANTREL_INSTALL_PYTHONDIR})
include(GNUInstallDirs)
if(WIN32)
  # The Windows zip: the program and its readme side by side.
  set(VANTREL_INSTALL_BINDIR .)
  set(VANTREL_INSTALL_DOCDIR .)
else()
  set(VANTREL_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  # Debian names a package's document folder after the package.
  set(VANTREL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantrel)
  set(VANTREL_INSTALL_MANDIR ${CMAKE_INSTALL_MANDIR})
  set(VANTREL_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR})
  # Debian's /usr/bin/python3 finds the modules of packages here.
  set(VANTREL_INSTALL_PYTHONDIR lib/python3/dist-packages CACHE STRING
      "Folder of the Python module, under the installation prefix")
endif()
