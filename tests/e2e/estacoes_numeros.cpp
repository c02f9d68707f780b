#include "apoio_estacoes.h"

namespace teste {

std::vector<CasoEstacoes> casosNumeros() { return {}; }

}  // namespace teste
