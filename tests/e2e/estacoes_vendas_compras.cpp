#include "apoio_estacoes.h"

namespace teste {

std::vector<CasoEstacoes> casosVendasCompras() { return {}; }

}  // namespace teste
