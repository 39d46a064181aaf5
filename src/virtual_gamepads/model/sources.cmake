# The virtual controllers' model: portable C++ over the project's platform
# declarations, built into the module on Windows and into the unit tier's
# tests natively.
set(JORVEL_VIRTUAL_GAMEPADS_MODEL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/controllers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/direct_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/objects.cpp)
