# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop integration files: checked by the freedesktop validators when they are installed
# (desktop-file-validate, appstreamcli, xmllint, update-mime-database), then installed alone
# into a folder of the test's own and looked for where desktops look for them.
#
#   cmake -DSOURCE=<ressources/bureau> -DCONSTRUCTION=<build tree> -DID=<identifier>
#         -DVERSION=<version> -DTAILLES=<16;22;...> -DDESTINATION=<empty folder> -P bureau.cmake

foreach(_variable SOURCE CONSTRUCTION ID VERSION TAILLES DESTINATION)
  if(NOT DEFINED ${_variable})
    message(FATAL_ERROR "bureau.cmake: ${_variable} is not given")
  endif()
endforeach()

function(executer)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _code OUTPUT_VARIABLE _sortie ERROR_VARIABLE _sortie)
  if(NOT _code EQUAL 0)
    message(FATAL_ERROR "${ARGN}\n${_sortie}")
  endif()
  message(STATUS "${ARGN}: ${_sortie}")
endfunction()

function(exige_contenu fichier texte)
  file(READ "${fichier}" _contenu)
  string(FIND "${_contenu}" "${texte}" _position)
  if(_position EQUAL -1)
    message(FATAL_ERROR "${fichier} does not contain: ${texte}")
  endif()
endfunction()

set(_entree "${SOURCE}/${ID}.desktop")
set(_metainfo "${SOURCE}/${ID}.metainfo.xml")
set(_mime "${SOURCE}/${ID}.mime.xml")

find_program(_desktop_file_validate desktop-file-validate)
find_program(_appstreamcli appstreamcli)
find_program(_xmllint xmllint)
find_program(_update_mime_database update-mime-database)

if(_desktop_file_validate)
  executer("${_desktop_file_validate}" "${_entree}")
else()
  message(STATUS "desktop-file-validate is not installed: the desktop entry is not validated")
endif()
if(_appstreamcli)
  executer("${_appstreamcli}" validate --no-net "${_metainfo}")
else()
  message(STATUS "appstreamcli is not installed: the AppStream metadata are not validated")
endif()
if(_xmllint)
  executer("${_xmllint}" --noout "${_mime}")
endif()

# The description names this version of the program.
exige_contenu("${_metainfo}" "<release version=\"${VERSION}\"")
exige_contenu("${_entree}" "Icon=${ID}\n")
exige_contenu("${_entree}" "MimeType=application/x-tavorel-sequence;")

# Installed alone, each file where the desktop looks for it.
file(REMOVE_RECURSE "${DESTINATION}")
executer("${CMAKE_COMMAND}" --install "${CONSTRUCTION}" --component bureau --prefix "${DESTINATION}")
set(_partage "${DESTINATION}/share")
foreach(_fichier "applications/${ID}.desktop" "metainfo/${ID}.metainfo.xml" "mime/packages/tavorel.xml")
  if(NOT EXISTS "${_partage}/${_fichier}")
    message(FATAL_ERROR "not installed: share/${_fichier}")
  endif()
endforeach()
# Each icon is a PNG of its folder's size.
foreach(_taille ${TAILLES})
  foreach(_icone "apps/${ID}.png" "mimetypes/application-x-tavorel-sequence.png")
    set(_chemin "${_partage}/icons/hicolor/${_taille}x${_taille}/${_icone}")
    if(NOT EXISTS "${_chemin}")
      message(FATAL_ERROR "not installed: ${_chemin}")
    endif()
    file(READ "${_chemin}" _entete LIMIT 24 HEX)
    string(SUBSTRING "${_entete}" 0 16 _signature)
    string(SUBSTRING "${_entete}" 32 8 _largeur)
    string(SUBSTRING "${_entete}" 40 8 _hauteur)
    math(EXPR _largeur "0x${_largeur}")
    math(EXPR _hauteur "0x${_hauteur}")
    if(NOT _signature STREQUAL "89504e470d0a1a0a" OR NOT _largeur EQUAL _taille OR NOT _hauteur EQUAL _taille)
      message(FATAL_ERROR "${_chemin}: not a ${_taille}x${_taille} PNG (${_largeur}x${_hauteur})")
    endif()
  endforeach()
endforeach()

# The MIME database built from the installed file knows the sequence files and their icon.
if(_update_mime_database)
  executer("${_update_mime_database}" "${_partage}/mime")
  exige_contenu("${_partage}/mime/globs2" "application/x-tavorel-sequence:*.tvsq")
  exige_contenu("${_partage}/mime/icons" "application/x-tavorel-sequence:application-x-tavorel-sequence")
else()
  message(STATUS "update-mime-database is not installed: the MIME type is not compiled")
endif()
# The installed tree as a whole: the entry, its metadata and its icon agree.
if(_appstreamcli)
  executer("${_appstreamcli}" validate-tree --no-net "${DESTINATION}")
endif()
