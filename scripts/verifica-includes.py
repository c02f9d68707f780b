#!/usr/bin/env python3
"""Checks the includes of src/ against the floors of docs/architecture.md.

- every folder of src/ stands on a floor (ANDARES) and includes only its
  own folder and folders of lower floors: platform/ at the bottom, then the
  base services (foundation/, whose login state the lookups/ read), the
  generic pieces (screen_kit/, the report engine relatorio/, the stock
  module stock/), the registers a document points to (entities/, items/,
  fiscal/, fiscal_files/, the loadable modulos/), the titles (finance/), the
  documents that make titles (registers/, sales/, purchasing/, production/),
  the invoice, which reads them all (invoicing/), and the main window with
  the login (shell/) and the program (app/) on top. Folders of one floor
  include none of each other; a new folder is given its floor here;
- from stock/ the floors above include only its interface (stock/mdl_estoque.h);
- only shell/ and app/ include shell/ (the main window and the registration of
  every subsystem's screens sit on top), except the pairs in EXCECOES_SHELL;
- a subsystem folder (registers/, sales/, purchasing/...) includes no screen
  (form_*.h) of another subsystem: it opens it by name through the screen
  registry (platform/telas.h);
- a module file (mdl_*) includes no screen: no form_*.h, no generated ui_*.h,
  nothing of screen_kit/ or of the main window, no message box or screen
  registry of platform/, no Qt Widgets header. The few modules whose callers
  hand them widgets are listed in EXCECOES_MODULO, each with its reason;
- the files of one screen (form_x.ui's form_x.* and form_x_*.*, in its
  folder) include each other in no circle: a header and the .cpp of the same
  name are one unit, and a unit that includes another's header depends on it;
  when two parts depend on each other, through any number of others, neither
  can be read, built or tested without the rest;
- outside the screens, the files of a folder include each other in a circle
  only within the groups docs/architecture.md lists (GRUPOS_EM_CIRCULO), each
  one unit read and built together; any other circle is refused.

Prints every forbidden include and exits 1 when there is one.
"""
import os
import re
import sys

RAIZ = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")

# The floors, lowest first (docs/architecture.md, "Camadas").
ANDARES = {
    "platform": 0,
    "foundation": 1,
    "lookups": 2,
    "screen_kit": 3, "relatorio": 3, "stock": 3,
    "entities": 4, "items": 4, "fiscal": 4, "fiscal_files": 4, "modulos": 4,
    "finance": 5,
    "registers": 6, "sales": 6, "purchasing": 6, "production": 6,
    "invoicing": 7,
    "shell": 8,
    "app": 9,
}
# What the floors above see of stock/.
INTERFACE_ESTOQUE = {"stock/mdl_estoque.h"}
TOPO = {"shell", "app"}
# Folders that are no subsystem: the base floors, the generic pieces, the top
# and the loadable modules. Every other folder of src/ is a subsystem.
NAO_SUBSISTEMAS = {"platform", "foundation", "lookups", "screen_kit", "relatorio", "stock", "modulos"} | TOPO

# Modules whose callers hand them widgets, by file name (a file keeps its
# exception when its folder moves).
EXCECOES_MODULO = {
    # CENTRALIZA_FORM places a screen; PESQUISA_LISTVIEW selects a list row
    # and tells "Nenhum Registro Encontrado".
    "mdl_funcoes_tela.h", "mdl_funcoes_tela.cpp",
    # The LOAD_COMBO_* loaders fill the combo boxes they are given.
    "mdl_load.h", "mdl_load_comum.h", "mdl_load_comum.cpp", "mdl_load_bancos.cpp",
    "mdl_load_cadastros.cpp", "mdl_load_documentos.cpp", "mdl_load_empresas.cpp",
    "mdl_load_entidades.cpp", "mdl_load_fiscal.cpp", "mdl_load_geografia.cpp",
    # ABRE_RELATORIO opens the report preview window.
    "mdl_relatorios.h", "mdl_relatorios.cpp",
}

# Files outside shell/ that include a shell/ header, by file name, with the header.
EXCECOES_SHELL: set = set()

# The groups of a folder's files that include each other in a circle, as
# docs/architecture.md lists them (by unit: folder/name without extension).
GRUPOS_EM_CIRCULO = [
    {"platform/banco", "platform/banco_motor", "platform/escuta_banco"},
    {"foundation/mdl_abre_banco", "foundation/mdl_globais"},
    {"lookups/pesquisa", "lookups/form_entidade_pesquisa", "lookups/form_itens_pesquisa",
     "lookups/form_planocontas_pesquisa"},
    {"screen_kit/apoio_telas", "screen_kit/campos"},
    {"sales/mdl_orcamento", "sales/mdl_orcamento_operacoes"},
    {"invoicing/mdl_impostos_item", "invoicing/execucao_impostos"},
    {"relatorio/definicao_relatorio", "relatorio/lista_relatorio"},
]

TELAS_DA_PLATAFORMA = {"platform/prompt.h", "platform/tela.h", "platform/telas.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def cabecalhos_widgets():
    """The class headers of Qt Widgets (QComboBox, QTreeWidget...)."""
    for raiz in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets",
                 "/usr/include/aarch64-linux-gnu/qt6/QtWidgets"):
        if os.path.isdir(raiz):
            return {n for n in os.listdir(raiz) if n.startswith("Q") and "." not in n}
    return set()


def eh_tela(alvo, widgets, angular):
    if angular:
        nome = alvo.split("/")[-1]
        return nome in widgets or alvo.startswith("QtWidgets")
    nome = os.path.basename(alvo)
    return (nome.startswith("form_") or nome.startswith("ui_") or alvo.startswith("screen_kit/")
            or alvo == "shell/mdi.h" or alvo in TELAS_DA_PLATAFORMA)


def tela_da_unidade(u, telas):
    """The screen (folder/form_x) a unit belongs to, or None."""
    pasta, nome = os.path.split(u)
    for t in telas.get(pasta, ()):
        if nome == t or nome.startswith(t + "_"):
            return os.path.join(pasta, t)
    return None


def unidade(rel):
    """A file's unit: its folder and name without the extension (x.h with x.cpp)."""
    return os.path.splitext(rel)[0]


def circulos(dependencias):
    """The circles of the unit graph, each as its units in a loop order, by Tarjan's
    strongly connected components (a component of more than one unit is a circle)."""
    indice, baixo, pilha, na_pilha, achados = {}, {}, [], set(), []

    def visitar(v):
        indice[v] = baixo[v] = len(indice)
        pilha.append(v)
        na_pilha.add(v)
        for w in sorted(dependencias.get(v, ())):
            if w not in indice:
                visitar(w)
                baixo[v] = min(baixo[v], baixo[w])
            elif w in na_pilha:
                baixo[v] = min(baixo[v], indice[w])
        if baixo[v] == indice[v]:
            componente = []
            while True:
                w = pilha.pop()
                na_pilha.discard(w)
                componente.append(w)
                if w == v:
                    break
            if len(componente) > 1:
                achados.append(sorted(componente))

    for v in sorted(dependencias):
        if v not in indice:
            visitar(v)
    return achados


def um_laco(componente, dependencias):
    """One loop through the circle, from its first unit back to it: what to show."""
    dentro = set(componente)
    inicio = componente[0]
    caminho, vistos = [inicio], {inicio}
    while True:
        seguintes = sorted(w for w in dependencias[caminho[-1]] if w in dentro)
        if inicio in seguintes and len(caminho) > 1:
            return caminho + [inicio]
        proximo = next((w for w in seguintes if w not in vistos), None)
        if proximo is None:
            return caminho + [inicio]
        caminho.append(proximo)
        vistos.add(proximo)


def main():
    widgets = cabecalhos_widgets()
    erros = []
    dependencias = {}
    da_pasta = {}  # every unit -> the units of its folder whose headers it includes
    telas = {}  # folder -> the stems of its screens' .ui files, longest first
    for pasta in sorted(os.listdir(RAIZ)):
        if os.path.isdir(os.path.join(RAIZ, pasta)) and pasta not in ANDARES:
            erros.append(f"{pasta}/: pasta sem andar em ANDARES (scripts/verifica-includes.py)")
    for pasta, _, arquivos in os.walk(RAIZ):
        rel_pasta = os.path.relpath(pasta, RAIZ).replace(os.sep, "/")
        telas[rel_pasta] = sorted((a[:-3] for a in arquivos if a.endswith(".ui")), key=len, reverse=True)
    for pasta, _, arquivos in os.walk(RAIZ):
        for arquivo in sorted(arquivos):
            if not arquivo.endswith((".h", ".cpp")):
                continue
            caminho = os.path.join(pasta, arquivo)
            rel = os.path.relpath(caminho, RAIZ).replace(os.sep, "/")
            andar = rel.split("/")[0]
            modulo = arquivo.startswith("mdl_") and arquivo not in EXCECOES_MODULO
            with open(caminho, encoding="utf-8") as f:
                for n, linha in enumerate(f, 1):
                    m = INCLUDE.match(linha)
                    if not m:
                        continue
                    angular, alvo = m.group(1) == "<", m.group(2)
                    destino = alvo.split("/")[0] if "/" in alvo else None
                    if (not angular and alvo.endswith(".h") and unidade(alvo) != unidade(rel)
                            and os.path.dirname(unidade(alvo)) == os.path.dirname(unidade(rel))):
                        da_pasta.setdefault(unidade(rel), set()).add(unidade(alvo))
                    if (not angular and alvo.endswith(".h") and unidade(alvo) != unidade(rel)
                            and tela_da_unidade(unidade(rel), telas) is not None
                            and tela_da_unidade(unidade(alvo), telas) == tela_da_unidade(unidade(rel), telas)):
                        dependencias.setdefault(unidade(rel), set()).add(unidade(alvo))
                    if not angular and destino:
                        if andar != destino and destino in ANDARES and ANDARES[destino] >= ANDARES.get(andar, -1):
                            erros.append(f"{rel}:{n}: {andar}/ não inclui {destino}/, que não está num andar abaixo "
                                         f"({alvo})")
                        elif destino == "shell" and andar not in TOPO and (arquivo, alvo) not in EXCECOES_SHELL:
                            erros.append(f"{rel}:{n}: só shell/ e app/ incluem shell/ ({alvo})")
                        elif destino == "stock" and andar != "stock" and alvo not in INTERFACE_ESTOQUE:
                            erros.append(f"{rel}:{n}: de stock/ só se inclui a interface "
                                         f"({', '.join(sorted(INTERFACE_ESTOQUE))}), não {alvo}")
                        elif (andar != destino and andar not in NAO_SUBSISTEMAS and destino not in NAO_SUBSISTEMAS
                              and os.path.basename(alvo).startswith("form_")):
                            erros.append(f"{rel}:{n}: {andar}/ não inclui a tela de {destino}/ ({alvo}): "
                                         "abra-a pelo registro de telas")
                    if modulo and eh_tela(alvo, widgets, angular):
                        erros.append(f"{rel}:{n}: um módulo não inclui tela ({alvo})")
    for componente in circulos(dependencias):
        laco = " -> ".join(os.path.basename(u) for u in um_laco(componente, dependencias))
        erros.append(f"{os.path.dirname(componente[0])}/: {len(componente)} unidades de uma tela se incluem em círculo "
                     f"({', '.join(os.path.basename(u) for u in componente)}): {laco}")
    for componente in circulos(da_pasta):
        dentro = set(componente)
        if len({tela_da_unidade(u, telas) for u in componente}) == 1 and tela_da_unidade(componente[0], telas):
            continue  # a screen's own circle, told above
        if any(dentro <= g for g in GRUPOS_EM_CIRCULO):
            continue
        laco = " -> ".join(os.path.basename(u) for u in um_laco(componente, da_pasta))
        erros.append(f"{os.path.dirname(componente[0])}/: {len(componente)} arquivos se incluem em círculo fora dos "
                     f"grupos de docs/architecture.md ({', '.join(os.path.basename(u) for u in componente)}): {laco}")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} include(s) fora das regras de docs/architecture.md", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
