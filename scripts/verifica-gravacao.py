#!/usr/bin/env python3
"""Nothing is written into a document that is gone: an edit or a delete of a
document's header, line or title goes through the shared row writer
(ord::atualizarLinha, ord::gravarLinha, ord::excluirLinha in
src/platform/gravacao.cpp, whose own writes name no table), which reads the row and its document again, locked,
and refuses one deleted, cancelled, closed or ordered at another workstation.

This check fails on a plain UPDATE or DELETE of a document table (in an SQL
text, or through Banco::atualizar by the table's name) anywhere in src/ or
tools/, unless the file and table are in PERMITIDAS below, each with why that
write is not the edit of a live document (a total recomputed inside a
transaction that already checked its document, a mark a generation sets on
rows it re-read, a cascade of a delete that passed the writer...). An entry
that no longer matches any write fails too, so the list stays true.

The SQL of a C++ file is read as scripts/verifica-estoque.py reads it: its
string literals, those of one statement joined, comments left out. Not read:
tests/ and bench/ (fixtures set states directly, as another workstation
would), db/migrations/ (the schema).

New rows pass the same writer: Banco::inserir and Banco::inserirComTexto
check the declared numbers (platform/dominio_numero.h) and references
(platform/referencia.h) before the write. A plain `INSERT INTO <table>` in
src/ or tools/ into a table that declares a number or a reference (its
DominiosDaTabela or ReferenciasDaTabela names one) fails here too, unless the
file and table are in INSERCOES_PERMITIDAS, each with why its rows are
checked otherwise (the stock module's own postings, a copy filtered to live
rows by the statement itself...), or the file hands that table's text to
Banco::inserirComTexto. The declarations are read from the C++ sources:
`ord::DominiosDaTabela k...(QStringLiteral("TABLE"), {...}` or a QString
constant of the same file naming the table; one that cannot be read fails.

Prints each write it finds (file, line, statement) and exits 1 when there is one.
"""
import importlib.util
import os
import re
import sys

RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The reading of C++ literals is verifica-estoque.py's.
_spec = importlib.util.spec_from_file_location("verifica_estoque", os.path.join(RAIZ, "scripts", "verifica-estoque.py"))
_estoque = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_estoque)

# The tables of documents: headers, lines, titles, and the registers whose rows a screen edits.
TABELAS = (
    "VALES", "VALES_ITENS",
    "PEDIDO_VENDA", "PEDIDO_VENDA_ITENS",
    "ORCAMENTO", "ORCAMENTO_ITENS",
    "COMPRAS_REQUISICAO", "COMPRAS_COTACAO", "COMPRAS_PEDIDO", "COMPRAS_PEDIDO_ITENS",
    "C_PAGAR_RECEBER",
    "NOTA_FISCAL_SAIDA", "NOTA_FISCAL_SAIDA_ITENS", "NOTA_FISCAL_SAIDA_ITENS_DI", "NOTA_FISCAL_SAIDA_ITENS_DI_ADICAO",
    "NOTA_FISCAL_ENTRADA", "NOTA_FISCAL_ENTRADA_ITENS",
    "PCP", "ORDEM_PRODUCAO", "ORDEM_PRODUCAO_LANCAMENTO",
    "ORCAMENTO_ITENS_ESTRUTURA",
    "LISTA_PRECO", "LISTA_PRECO_ITENS",
    "ITEM", "ITEM_ESTRUTURA", "ITEM_ESPECIFICACOES", "ITEM_ROTEIROS", "ITEM_ROTEIROS_OPERACOES",
    "ENTIDADE",
)

# (file, table): why its plain writes are not edits of a live document.
PERMITIDAS = {
    # Totals and numbers recomputed by the save that checked the document, in its transaction.
    ("src/sales/mdl_vales.cpp", "VALES"):
        "CALCULA_TOTAL_VALE and NUMERA_PELA_CHAVE, inside the voucher or line save that passed the writer",
    ("src/sales/mdl_pedido_venda.cpp", "PEDIDO_VENDA"):
        "ATUALIZA_TOTAIS_PEDIDO_VENDA, inside the item save or delete that passed the writer",
    ("src/sales/mdl_orcamento.cpp", "ORCAMENTO"):
        "CALCULA_SUBTOTAL_ORCAMENTO, inside the item save or delete that passed the writer",
    ("src/purchasing/mdl_pedidos_compra.cpp", "COMPRAS_PEDIDO"):
        "CALCULA_VALOR_PEDIDO_COMPRA after the line write that passed the writer; the notes and the "
        "empty order of a generation, on the order this transaction created",
    # Marks a generation or a conversion sets on the rows it re-read and locked.
    ("src/purchasing/mdl_pedidos_compra.cpp", "COMPRAS_COTACAO"):
        "the generation's claim (WHERE Pedido_Gerado = 0) and the return of a cancelled line's quotation, "
        "conditions re-read by the statement itself",
    ("src/purchasing/mdl_pedidos_compra.cpp", "COMPRAS_REQUISICAO"):
        "GERAR_PEDIDOS marks the requisitions it re-read and locked; a cancelled line's requisition "
        "returns to quotation, locked first",
    ("src/purchasing/mdl_pedidos_compra.cpp", "COMPRAS_PEDIDO_ITENS"):
        "EXCLUIR_TODOS_ITENS_PEDIDO_COMPRA: the lines of an order whose delete passed the writer",
    ("src/purchasing/mdl_compras.cpp", "COMPRAS_REQUISICAO"):
        "the actions over many requisitions: each a conditional update that re-reads the state it starts "
        "from (pending, live, not ordered) in the statement itself",
    ("src/sales/mdl_orcamento_operacoes.cpp", "ORCAMENTO"):
        "totals recomputed, and the conversion's mark, inside the quote's own locked transaction",
    ("src/sales/mdl_orcamento_operacoes.cpp", "ORCAMENTO_ITENS"):
        "status, structure value and prices the quote's own actions set on its live items "
        "(WHERE EXCLUIDO = 0), the quote locked",
    ("src/sales/mdl_pedido_venda.cpp", "PEDIDO_VENDA_ITENS"):
        "EXCLUIR_ITENS_PEDIDO_VENDA: the items of an order whose delete passed the writer",
    # Postings of another document into this one (delivered quantities, planning marks).
    ("src/invoicing/mdl_nf_efeitos.cpp", "PEDIDO_VENDA_ITENS"):
        "the invoice's delivered quantity posted to and given back from the order item: a posting of the "
        "invoice, not an edit of the order",
    ("src/purchasing/mdl_recebimento.cpp", "COMPRAS_PEDIDO_ITENS"):
        "the receipt's received mark posted to and taken back from the purchase-order line",
    ("src/production/mdl_pcp.cpp", "PEDIDO_VENDA_ITENS"):
        "the planning marks (Adicionado_PCP, ID_PCP) set and cleared by the planning's own action",
    # Titles written by their document's generation, cancellation and settlement.
    ("src/finance/mdl_parcelas.cpp", "C_PAGAR_RECEBER"):
        "regenerating a document's titles: locked first, refused when one has a settlement (convention 9)",
    ("src/finance/mdl_baixas.cpp", "C_PAGAR_RECEBER"):
        "a settlement's paid amount and balance, after MDL_BAIXAS refused a cancelled or deleted title",
    ("src/sales/mdl_vales.cpp", "C_PAGAR_RECEBER"):
        "the titles of a voucher being deleted, cancelled with it after the settlement check",
    ("src/invoicing/mdl_nf_efeitos.cpp", "C_PAGAR_RECEBER"):
        "the titles of an invoice being cancelled, or replaced by its regeneration",
    ("src/purchasing/mdl_recebimento.cpp", "C_PAGAR_RECEBER"):
        "the payables of a receipt being deleted, cancelled with it",
    # The invoice's totals and the receipt's, and what the production order adds up.
    ("src/invoicing/mdl_nf_efeitos.cpp", "NOTA_FISCAL_SAIDA"):
        "CALCULA_VALOR_TOTAL_NOTA_FISCAL: the totals of the items, inside the item save or delete that "
        "locked the invoice and passed the writer (or the header save that did)",
    ("src/invoicing/mdl_nf_efeitos.cpp", "NOTA_FISCAL_SAIDA_ITENS"):
        "the totals' tax burden set to 0 on the live items, in the same step as the invoice's totals",
    ("src/purchasing/mdl_recebimento.cpp", "NOTA_FISCAL_ENTRADA"):
        "CALCULA_VALOR_TOTAL_NOTA_FISCAL_ENTRADA: the receipt's totals, after TRAVA_NOTA locked it and the "
        "header or item write passed the writer",
    ("src/production/mdl_pcp.cpp", "ORDEM_PRODUCAO"):
        "the quantities of an order this transaction created; the delete's mark and the closing, each "
        "conditional on EXCLUIDO = 0 in the statement itself; the produced totals, inside the report's "
        "save or delete that locked the order",
    ("src/production/mdl_pcp.cpp", "PCP"):
        "the planning's claims: each a conditional update (EXCLUIDO = 0 AND OP_Gerada = 0) that re-reads "
        "the entry's state in the statement; a deleted order's entries given back",
    ("src/sales/mdl_orcamento_operacoes.cpp", "ORCAMENTO_ITENS_ESTRUTURA"):
        "EXCLUIR_TODOS_ORCAMENTO_ITEM_ESTRUTURA: the structure of a quote item being deleted or replaced by "
        "a save that passed the writer",
    ("src/items/mdl_ficha_tecnica.cpp", "ITEM_ESPECIFICACOES"):
        "DEFINE_EM_USO: the one-in-use mark, moved inside the technical-sheet line save that passed the writer",
    ("src/items/mdl_ficha_tecnica.cpp", "ITEM_ROTEIROS_OPERACOES"):
        "ITEM_DA_ETAPA: the step's item copied from its routing inside the step save that passed the writer",
    ("src/items/mdl_item.cpp", "ITEM"):
        "SALVA_CARAC: the register's three caption texts, kept on the first item row, not an item's data",
}

# (file, table): why its plain INSERTs into a table with declarations do not
# bypass the writer's check of numbers and references.
INSERCOES_PERMITIDAS = {
    ("src/stock/mdl_estoque.cpp", "ESTOQUE_MOVIMENTOS"):
        "the stock module's own postings: warehouse and item read again, locked, before every new posting, "
        "transfer or count (the give-back of what a document posted still goes into a deleted one), and the "
        "balance each leaves held to its domain by the statement itself",
    ("src/sales/mdl_lista_preco.cpp", "LISTA_PRECO_ITENS"):
        "the copy of a list, under the list it has just made, of the source's live rows whose item and seller "
        "are live, numbers as they were checked; the fill, after verificarReferencias read the list and the "
        "company again, of the live items with their own declared rates",
    ("src/finance/mdl_fluxo_caixa.cpp", "C_PAGAR_RECEBER_MOV_SALDOS"):
        "the computed balances of the days walked in one statement, each checked first by verificarDominios "
        "and the company by verificarReferencias, as the writer would",
}

ESCRITA = re.compile(
    r"\b(UPDATE(?:\s+ONLY)?|DELETE\s+FROM|DELETE)\s+(?:\w+\.)?(" + "|".join(TABELAS) + r")\b", re.IGNORECASE)
# Banco::atualizar(QStringLiteral("TABLE"), ...): a plain update by key.
ATUALIZAR = re.compile(
    r"\.\s*atualizar\(\s*(?:QStringLiteral\(|QString\()?\s*\"(" + "|".join(TABELAS) + r")\"")
PASTAS = ("src", "tools")

INSERCAO = re.compile(r"\bINSERT\s+INTO\s+(?:\w+\.)?(\w+)", re.IGNORECASE)
# Banco::inserirComTexto(sql, colunas, valores, QStringLiteral("TABLE")): a ready text, checked as inserir.
COM_TEXTO = re.compile(r"\.\s*inserirComTexto\([^;]*?(?:QStringLiteral\(|QString\()?\s*\"(\w+)\"\s*\)?\s*\)")
# A declaration: its kind, the table (a literal or a constant of the file) and how its list of numbers or
# references begins ("{}" declares none: a table of free columns only).
INICIO_DE_DECLARACAO = re.compile(r"\bord::(DominiosDaTabela|ReferenciasDaTabela)\s+\w+\s*\(")
DECLARACAO = re.compile(
    r"\bord::(DominiosDaTabela|ReferenciasDaTabela)\s+\w+\s*\(\s*"
    r"(?:QStringLiteral\(\s*\"(\w+)\"\s*\)|(\w+))\s*,\s*(\{\s*\}|.)", re.S)


def tabelas_declaradas():
    """The tables that declare a number or a reference, and the declarations that could not be read."""
    tabelas, ilegiveis = set(), []
    for raiz, _, arquivos in os.walk(os.path.join(RAIZ, "src")):
        for arquivo in sorted(arquivos):
            if not arquivo.endswith((".h", ".cpp")):
                continue
            caminho = os.path.join(raiz, arquivo)
            with open(caminho, encoding="utf-8", errors="replace") as f:
                texto = f.read()
            rel = os.path.relpath(caminho, RAIZ).replace(os.sep, "/")
            for inicio in INICIO_DE_DECLARACAO.finditer(texto):
                m = DECLARACAO.match(texto, inicio.start())
                if m is None:
                    ilegiveis.append(f"{rel}:{texto.count(chr(10), 0, inicio.start()) + 1}: {inicio.group(1)}: a "
                                     "tabela não se lê; nomeie-a com QStringLiteral ou uma constante do arquivo")
                    continue
                nome = m.group(2)
                if nome is None:
                    const = re.search(r"\b" + re.escape(m.group(3)) + r"\s*=\s*QStringLiteral\(\s*\"(\w+)\"", texto)
                    if const is None:
                        ilegiveis.append(f"{rel}:{texto.count(chr(10), 0, m.start()) + 1}: {m.group(1)} de "
                                         f"{m.group(3)}: a tabela não se lê; nomeie-a com QStringLiteral")
                        continue
                    nome = const.group(1)
                if not re.fullmatch(r"\{\s*\}", m.group(4)):
                    tabelas.add(nome.upper())
    return tabelas, ilegiveis


def main():
    erros, usadas = [], set()
    declaradas, ilegiveis = tabelas_declaradas()
    erros += ilegiveis
    for pasta in PASTAS:
        for raiz, _, arquivos in os.walk(os.path.join(RAIZ, pasta)):
            for arquivo in sorted(arquivos):
                if not arquivo.endswith((".h", ".cpp")):
                    continue
                caminho = os.path.join(raiz, arquivo)
                rel = os.path.relpath(caminho, RAIZ).replace(os.sep, "/")
                with open(caminho, encoding="utf-8", errors="replace") as f:
                    texto = f.read()
                achadas = [(n, m.group(1).upper().split()[0], m.group(2).upper())
                           for n, trecho in _estoque.trechos(rel, texto) for m in ESCRITA.finditer(trecho)]
                achadas += [(texto.count("\n", 0, m.start()) + 1, "atualizar", m.group(1).upper())
                            for m in ATUALIZAR.finditer(texto)]
                com_texto = {m.group(1).upper() for m in COM_TEXTO.finditer(texto)}
                for n, trecho in _estoque.trechos(rel, texto):
                    for m in INSERCAO.finditer(trecho):
                        tabela = m.group(1).upper()
                        if tabela not in declaradas or tabela in com_texto:
                            continue
                        chave = (rel, tabela)
                        if chave in INSERCOES_PERMITIDAS:
                            usadas.add(chave)
                        else:
                            erros.append(f"{rel}:{n}: INSERT {tabela} fora do gravador: a tabela declara números ou "
                                         "referências, que só Banco::inserir (ou ord::inserirLinha) confere")
                for n, comando, tabela in achadas:
                    chave = (rel, tabela)
                    if chave in PERMITIDAS:
                        usadas.add(chave)
                    else:
                        erros.append(f"{rel}:{n}: {comando} {tabela} fora do gravador de linhas: use "
                                     "ord::atualizarLinha/ord::excluirLinha (platform/gravacao.h), que recusam "
                                     "um documento que acabou")
    for chave in sorted((set(PERMITIDAS) | set(INSERCOES_PERMITIDAS)) - usadas):
        erros.append(f"{chave[0]}: {chave[1]}: permissão sem escrita; tire-a de scripts/verifica-gravacao.py")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} escrita(s) de documento fora do gravador de linhas (docs/architecture.md, "
              "\"documento_vivo.h\")", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
