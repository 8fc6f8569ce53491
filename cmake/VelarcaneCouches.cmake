# The window libraries by layer. A window library may link window libraries
# of a lower layer only: never one of its own layer (a sibling) nor one
# above. The journal's windows open the spread window, so the spread and
# interpretation windows sit below the other windows; the enlarged card
# window sits below the course and the main window, which both show it.
# The test couches_fenetres checks the links that CMake holds.
set(VELARCANE_COUCHES_FENETRES
  velarcane_agrandie=1
  velarcane_spreads=2 velarcane_interpretation=2
  velarcane_browser=3 velarcane_course=3 velarcane_entrainement_fenetres=3 velarcane_journal_fenetres=3
  velarcane_programme=4)

# Every target that `cible` links, directly or through the libraries it
# links (their private links too: a static library carries them).
function(velarcane_liens_transitifs cible resultat)
  set(vus "")
  set(a_voir ${cible})
  while(a_voir)
    list(POP_FRONT a_voir t)
    get_target_property(importee ${t} IMPORTED)
    if(importee)
      continue()
    endif()
    get_target_property(directs ${t} LINK_LIBRARIES)
    get_target_property(interface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l IN LISTS directs interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(l AND TARGET ${l} AND NOT l IN_LIST vus)
        list(APPEND vus ${l})
        list(APPEND a_voir ${l})
      endif()
    endforeach()
  endwhile()
  set(${resultat} ${vus} PARENT_SCOPE)
endfunction()

# One line per window library: its name, its layer, then what it links.
function(velarcane_ecrit_liens_fenetres fichier)
  set(texte "")
  foreach(entree IN LISTS VELARCANE_COUCHES_FENETRES)
    string(REPLACE "=" ";" paire ${entree})
    list(GET paire 0 nom)
    if(NOT TARGET ${nom})
      message(FATAL_ERROR "VelarcaneCouches.cmake names ${nom}, which is no target")
    endif()
    velarcane_liens_transitifs(${nom} liens)
    list(JOIN liens " " liens)
    string(APPEND texte "${entree} ${liens}\n")
  endforeach()
  file(WRITE ${fichier} "${texte}")
endfunction()
