#include "estacao/estacao.h"
