# How our programs, test programs and modules are compiled and linked so that
# starting one costs the dynamic loader as little as it can: every process of
# ours (the program, each test program, each module loaded) pays the loader
# for its relocations before main.
#
# - Hidden visibility: a module exports its entry points only (marked
#   Q_DECL_EXPORT), not every function and template it holds, so loading it
#   looks up and binds fewer symbols; in the programs the compiler can call
#   our own functions directly.
# - -O1 for the linker: its hash tables are built for shorter look-ups.
# - --as-needed: a library named on the link line but not used is not loaded.
# - pack-relative-relocs (where the linker has it): the relative relocations,
#   most of a program's, are stored as a compact bitmap the loader applies
#   without reading an entry of 24 bytes for each.
# (The modules hide theirs whatever this says: CMakeLists.txt, ordanix_modulo.)
option(ORDANIX_VISIBILIDADE_OCULTA "Hidden visibility for all our code" ON)
if(ORDANIX_VISIBILIDADE_OCULTA)
  set(CMAKE_CXX_VISIBILITY_PRESET hidden)
  set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
endif()

include(CheckLinkerFlag)
add_link_options(LINKER:-O1 LINKER:--as-needed)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORDANIX_LINKER_RELR)
if(ORDANIX_LINKER_RELR)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()
