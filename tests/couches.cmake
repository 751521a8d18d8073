# SPDX-License-Identifier: GPL-3.0-or-later
# The layers the build enforces: small sources compiled with tavorel_base's own settings (its
# include folders, definitions and options, the forced header config_tavo/sans_widgets.h among
# them). What a widget-free layer may use must compile; a widget, a printer or a socket, however
# its header is named, must not.
#
#   cmake -DCOMPILATEUR=<c++> -DINCLUSIONS=<a|b> -DDEFINITIONS=<a|b> -DOPTIONS=<a|b>
#         -DDOSSIER=<empty folder> -P couches.cmake

foreach(_variable COMPILATEUR INCLUSIONS DEFINITIONS OPTIONS DOSSIER)
  if(NOT DEFINED ${_variable})
    message(FATAL_ERROR "couches.cmake: ${_variable} is not given")
  endif()
endforeach()

# The first error ends a refused probe at once.
set(_drapeaux -std=c++17 -fPIC -fsyntax-only -Wfatal-errors)
string(REPLACE "|" ";" _inclusions "${INCLUSIONS}")
foreach(_dossier IN LISTS _inclusions)
  list(APPEND _drapeaux "-I${_dossier}")
endforeach()
string(REPLACE "|" ";" _definitions "${DEFINITIONS}")
foreach(_definition IN LISTS _definitions)
  list(APPEND _drapeaux "-D${_definition}")
endforeach()
string(REPLACE "|" ";" _options "${OPTIONS}")
foreach(_option IN LISTS _options)
  if(_option MATCHES "^SHELL:(.*)$")
    separate_arguments(_parties UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND _drapeaux ${_parties})
  else()
    list(APPEND _drapeaux "${_option}")
  endif()
endforeach()
if(NOT _drapeaux MATCHES "sans_widgets\\.h")
  message(FATAL_ERROR "tavorel_base is not built with config_tavo/sans_widgets.h forced in: ${_drapeaux}")
endif()

file(REMOVE_RECURSE "${DOSSIER}")
file(MAKE_DIRECTORY "${DOSSIER}")
set(_echecs "")

# compile(<name> <source> <expected>): <expected> is OK (it compiles) or a regular expression the
# compiler's refusal must match.
function(compiler nom source attendu)
  file(WRITE "${DOSSIER}/${nom}.cpp" "${source}\nint main() { return 0; }\n")
  execute_process(COMMAND "${COMPILATEUR}" ${_drapeaux} "${DOSSIER}/${nom}.cpp"
    RESULT_VARIABLE _code OUTPUT_VARIABLE _sortie ERROR_VARIABLE _sortie)
  if(attendu STREQUAL "OK")
    if(_code EQUAL 0)
      message(STATUS "${nom}: compiles, as it must")
    else()
      set(_echecs "${_echecs}\n${nom} must compile:\n${_sortie}" PARENT_SCOPE)
    endif()
  elseif(_code EQUAL 0)
    set(_echecs "${_echecs}\n${nom} must be refused, and it compiles" PARENT_SCOPE)
  elseif(NOT _sortie MATCHES "${attendu}")
    set(_echecs "${_echecs}\n${nom} must be refused for its widget header (${attendu}), not:\n${_sortie}"
        PARENT_SCOPE)
  else()
    string(REGEX MATCH "[^\n]*(${attendu})[^\n]*" _ligne "${_sortie}")
    message(STATUS "${nom}: refused, as it must be: ${_ligne}")
  endif()
endfunction()

# What the lower layer is made of: its own headers, Qt Core, Gui (pictures, painting) and
# Concurrent, and a class moc would read.
compiler(sans_widget [=[
#include "config_tavo/codec_sequence.h"
#include "config_tavo/tavo_print.h"
#include "moteur_tavo/html/html_fiche_prof.h"
#include "moteur_tavo/images/lecture_images.h"
#include "moteur_tavo/listes/liste_eleves.h"
#include "moteur_tavo/rendu/calcul_thread_seq_prof.h"
#include "moteur_tavo/rendu/traitement_image_pour_visionnage.h"
#include <QtConcurrent>
#include <QtGui>
class Sonde : public QObject
{
    Q_OBJECT
};]=] OK)

set(_poison "attempt to use (a )?poisoned")
compiler(widget "#include <QWidget>" "QWidget[:' ]+(No such file|file not found)")
compiler(widget_qualifie "#include <QtWidgets/QWidget>" "${_poison}")
compiler(widgets_module "#include <QtWidgets/QtWidgets>" "${_poison}")
compiler(boite_dialogue "#include <QtWidgets/qmessagebox.h>" "${_poison}")
compiler(imprimante "#include <QtPrintSupport/QPrinter>" "${_poison}")
compiler(reseau "#include <QtNetwork/QLocalSocket>" "${_poison}")

if(_echecs)
  message(FATAL_ERROR "${_echecs}")
endif()
