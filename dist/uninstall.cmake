# Removes what an install put in place, as listed in its record (one
# absolute path a line, DESTDIR included; see dist/CMakeLists.txt), then the folders of the game's own
# (share/games/kestrix and its subfolders, share/doc/kestrix) once they are
# empty. Shared folders such as bin/ or the icon theme are left alone.
#
#   cmake -DMANIFEST=build/installed-files.txt -P dist/uninstall.cmake
if(NOT MANIFEST)
  message(FATAL_ERROR "uninstall: give the record of the install as -DMANIFEST=FILE")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: no record of an install at ${MANIFEST}: nothing was installed from this build")
endif()

file(STRINGS "${MANIFEST}" installed)
set(folders)
set(failed 0)
foreach(path IN LISTS installed)
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(WARNING "uninstall: could not remove ${path}")
      set(failed 1)
    endif()
  else()
    message(STATUS "Already gone: ${path}")
  endif()
  # The game's own folders that held the file, innermost first.
  get_filename_component(dir "${path}" DIRECTORY)
  while(dir MATCHES "/share/games/kestrix(/.*)?$" OR dir MATCHES "/share/doc/kestrix$")
    list(APPEND folders "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()

# Deepest first, so that a folder is empty once its subfolders are gone.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(dir IN LISTS folders)
  if(IS_DIRECTORY "${dir}")
    file(GLOB left "${dir}/*" "${dir}/.*")
    if(NOT left)
      message(STATUS "Removing folder ${dir}")
      file(REMOVE_RECURSE "${dir}")
    endif()
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "uninstall: some files could not be removed")
endif()

# Nothing of this install is left: the record has served.
file(REMOVE "${MANIFEST}")
