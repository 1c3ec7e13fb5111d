# Fails when a source includes from a layer above its own. Layers, lowest first:
#   engine < platform < core < services < ui < lobby, games < app
# lobby and games share a rank and do not include each other. The game controller and its state
# machine call every screen, so their .cpp files alone may include upward.
# Run: cmake -DSOURCE_ROOT=<repo> -P CheckIncludeLayers.cmake
cmake_minimum_required(VERSION 3.25)
set(layers engine platform core services ui lobby games app)
set(rank_engine 0)
set(rank_platform 1)
set(rank_core 2)
set(rank_services 3)
set(rank_ui 4)
set(rank_lobby 5)
set(rank_games 5)
set(rank_app 6)
set(hub_files
    core/game_manager/GameManager.cpp
    core/game_manager/GameManagerCampaign.cpp
    core/fsm/GameFSM.cpp)
set(violations "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_ROOT} ${SOURCE_ROOT}/${layer}/*.h ${SOURCE_ROOT}/${layer}/*.cpp)
  foreach(source IN LISTS sources)
    if(source IN_LIST hub_files)
      continue()
    endif()
    file(STRINGS ${SOURCE_ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z_]+)/.*" "\\1" target "${line}")
      if(NOT DEFINED rank_${target})
        continue()
      endif()
      if(rank_${target} GREATER rank_${layer}
         OR (rank_${target} EQUAL rank_${layer} AND NOT target STREQUAL layer))
        string(STRIP "${line}" line)
        list(APPEND violations "${source}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()


if(violations)
  list(LENGTH violations count)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "${count} include(s) from a layer above:\n  ${text}")
endif()
message(STATUS "every include stays within its layer or below")
