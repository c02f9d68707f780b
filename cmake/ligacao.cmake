# How our programs, test programs and modules are compiled and linked so that
# starting one costs the dynamic loader as little as it can: every process of
# ours (the program, each test program, each module loaded) pays the loader
# for its relocations before main.
#
# - Hidden visibility, for the modules (ordanix_modulo in CMakeLists.txt): a
#   module exports its entry points only (marked Q_DECL_EXPORT), not every
#   function and template it holds, so loading it looks up and binds fewer
#   symbols (the PostgreSQL module: 11 instead of 89). The executables need
#   none: without --export-dynamic their dynamic symbol table holds only
#   what the shared libraries reference (17 symbols), hidden or not.
# - -O1 for the linker: its hash tables are built for shorter look-ups.
# - --as-needed: a library named on the link line but not used is not loaded.
# - pack-relative-relocs (where the linker has it): the relative relocations,
#   most of a program's, are stored as a compact bitmap the loader applies
#   without reading an entry of 24 bytes for each.
include(CheckLinkerFlag)
add_link_options(LINKER:-O1 LINKER:--as-needed)
check_linker_flag(CXX "LINKER:-z,pack-relative-relocs" ORDANIX_LINKER_RELR)
if(ORDANIX_LINKER_RELR)
  add_link_options(LINKER:-z,pack-relative-relocs)
endif()
