# Where installed files go, for every install rule of the project. A new
# program or module adds one rule with one of these folders, and
# `cmake --install` and the package take it along; the Python module, say:
#   install(FILES guide.md DESTINATION ${VANTREL_INSTALL_DOCDIR})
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
  # Debian's /usr/bin/python3 reads the modules of packages from
  # /usr/lib/python3/dist-packages and local installs from
  # /usr/local/lib/python3.X/dist-packages. Which one applies is known only
  # when installing (`cmake --install --prefix`, or the package's /usr), so
  # by default the folder is left as a variable that the install script sets
  # from its prefix (vantrel_python_install_dir below).
  set(VANTREL_INSTALL_PYTHONDIR "" CACHE STRING
      "Folder of the Python module under the installation prefix (empty: chosen from the prefix when installing)")
endif()

# Installs the Python package folder `vantrel` (the native module and its
# Python files) for an interpreter of version major.minor. A prefix that
# ends in /usr (the package's, also when CPack stages it elsewhere) takes
# Debian's folder for packaged modules, the user's own prefix (~/.local)
# the user site folder, and any other prefix the version's own.
function(vantrel_python_install_dir target files major minor)
  if(VANTREL_INSTALL_PYTHONDIR)
    set(folder ${VANTREL_INSTALL_PYTHONDIR})
  else()
    # A user's own prefix (~/.local, or PYTHONUSERBASE), as the interpreter
    # reports it when installing, takes its user site folder, which Debian's
    # Python names site-packages.
    install(CODE "
      execute_process(COMMAND \"${Python_EXECUTABLE}\" -m site --user-base
                      OUTPUT_VARIABLE vantrel_user_base OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
      if(vantrel_user_base)
        file(REAL_PATH \"\${vantrel_user_base}\" vantrel_user_base)
      endif()
      file(REAL_PATH \"\${CMAKE_INSTALL_PREFIX}\" vantrel_prefix)
      if(CMAKE_INSTALL_PREFIX MATCHES \"(^|/)usr/?$\")
        set(VANTREL_PYTHON_FOLDER lib/python3/dist-packages)
      elseif(vantrel_user_base AND vantrel_prefix STREQUAL vantrel_user_base)
        set(VANTREL_PYTHON_FOLDER lib/python${major}.${minor}/site-packages)
      else()
        set(VANTREL_PYTHON_FOLDER lib/python${major}.${minor}/dist-packages)
      endif()" COMPONENT python)
    set(folder "\${VANTREL_PYTHON_FOLDER}")
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${folder}/vantrel COMPONENT python)
  install(FILES ${files} DESTINATION ${folder}/vantrel COMPONENT python)
endfunction()
