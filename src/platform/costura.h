#pragma once
// The fault seam of the test builds (CMake option ORDANIX_COSTURA_FALHAS):
// a test arms it to make the k-th write statement of the data layer fail, or
// the n-th line or the rename of an output file, and then checks that the
// action it drives leaves nothing behind and tells the user. The program
// built for the users is configured without the option: the seam is not
// compiled in and nothing in the program can arm it.
//
// Only test code includes this header; the data layer and the text files
// call the hooks under the same option.
#include <QString>

#include <functional>

namespace ord::costura {

// Runs before the k-th write (INSERT, UPDATE or DELETE, on any connection)
// counted from the arming, 1 for the first; it may throw (a typed ErroBanco)
// or act on the server (end the session from another connection) and return,
// letting the statement meet what it did. Fires once, then the seam only counts.
using Falha = std::function<void(int escrita)>;
void armarEscrita(int k, Falha falha);
// Only counts the writes from now on (a clean run's write count).
void contarEscritas();
// Writes counted since the last arming or count.
int escritas();

// The n-th line written to any output file from now (1 for the first) fails
// as a full disk would; with n = 0, the rename of the finished file fails.
void armarArquivo(int n);

// Back to doing nothing.
void desarmar();

namespace interno {
void antesDeEscrever(const QString& sql);
void antesDaLinha();
void antesDeRenomear();
}  // namespace interno

}  // namespace ord::costura
