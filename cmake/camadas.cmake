# One entry of the layer table (KIRU_CAMADAS in the top CMakeLists.txt), "room: rooms it
# builds on", split into the room and the list of rooms. The build and the include check
# (verifica_camadas.cmake) read the table through this one rule.
function(kiru_le_camada entrada camada_var bases_var)
  string(REPLACE ":" ";" partes "${entrada}")
  list(GET partes 0 camada)
  list(LENGTH partes n)
  set(bases "")
  if(n GREATER 1)
    list(GET partes 1 bases)
    string(STRIP "${bases}" bases)
    separate_arguments(bases UNIX_COMMAND "${bases}")
  endif()
  set(${camada_var} ${camada} PARENT_SCOPE)
  set(${bases_var} ${bases} PARENT_SCOPE)
endfunction()
