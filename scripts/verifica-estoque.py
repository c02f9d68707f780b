#!/usr/bin/env python3
"""Only the stock module writes the stock: no UPDATE, INSERT or DELETE of the
balances (ESTOQUE_DEPOSITOS_PROD) or of the movements (ESTOQUE_MOVIMENTOS)
outside src/stock/ and the migrations (db/migrations/, whose triggers create
the balance rows of every item in every warehouse).

What is read: the program's sources (src/, tools/), the report definitions
(relatorios/, whose queries the report engine runs) and whatever else of db/
is not a migration. The SQL of a C++ file is found in its string literals,
with the literals of one statement joined (adjacent literals, or literals
added with +), so a statement split over lines is read whole; comments are
left out.

Not read: tests/ and bench/. Their fixtures set a balance directly, delete
movements between cases or write the bare UPDATE and INSERT a posting is
measured against, on throwaway databases; what they prove about the program
runs through the module.

Prints each write it finds (file, line, statement) and exits 1 when there is one.
"""
import os
import re
import sys

RAIZ = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# The stock tables: the balance of each item in each warehouse, and the log of postings.
TABELAS = ("ESTOQUE_DEPOSITOS_PROD", "ESTOQUE_MOVIMENTOS")
# Where they may be written.
PERMITIDAS = ("src/stock/", "db/migrations/")
# What is read.
PASTAS = ("src", "tools", "db", "relatorios")
EXTENSOES = (".h", ".cpp", ".sql", ".relx", ".py")

ESCRITA = re.compile(
    r"\b(UPDATE(?:\s+ONLY)?|INSERT(?:\s+OR\s+\w+)?\s+INTO|REPLACE\s+INTO|DELETE\s+FROM|DELETE|"
    r"MERGE\s+INTO|TRUNCATE(?:\s+TABLE)?|UPSERT\s+INTO)\s+(?:\w+\.)?(" + "|".join(TABELAS) + r")\b",
    re.IGNORECASE)

# A C++ string literal (raw literals included) or a comment, in the order they come.
LITERAL_OU_COMENTARIO = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:[^"\\\n]|\\.)*)"|\'(?:[^\'\\\n]|\\.)*\'', re.DOTALL)
# What may stand between two literals of one statement.
JUNCAO = re.compile(r'^(?:\s|\)|\+|QStringLiteral\(|QLatin1String\(|QString\(|u8|L|u|U)*$')


def trechos_cpp(texto):
    """Each statement's text of a C++ file, literals joined, with the line it starts on."""
    atual, linha, fim = [], 0, None
    for m in LITERAL_OU_COMENTARIO.finditer(texto):
        if m.group(0).startswith(("//", "/*", "'")):
            continue
        conteudo = m.group(2) if m.group(2) is not None else m.group(3)
        if atual and JUNCAO.match(texto[fim:m.start()]):
            atual.append(conteudo)
        else:
            if atual:
                yield linha, " ".join(atual)
            atual, linha = [conteudo], texto.count("\n", 0, m.start()) + 1
        fim = m.end()
    if atual:
        yield linha, " ".join(atual)


def trechos(caminho, texto):
    if caminho.endswith((".h", ".cpp")):
        yield from trechos_cpp(texto)
        return
    if caminho.endswith(".sql"):
        texto = re.sub(r"--[^\n]*", lambda m: " " * len(m.group(0)), texto)
    yield from ((n, l) for n, l in enumerate(texto.split("\n"), 1))


def main():
    erros = []
    for pasta in PASTAS:
        for raiz, _, arquivos in os.walk(os.path.join(RAIZ, pasta)):
            for arquivo in sorted(arquivos):
                if not arquivo.endswith(EXTENSOES):
                    continue
                caminho = os.path.join(raiz, arquivo)
                rel = os.path.relpath(caminho, RAIZ).replace(os.sep, "/")
                if rel.startswith(PERMITIDAS):
                    continue
                with open(caminho, encoding="utf-8", errors="replace") as f:
                    texto = f.read()
                for n, trecho in trechos(rel, texto):
                    for m in ESCRITA.finditer(trecho):
                        erros.append(f"{rel}:{n}: {m.group(1).upper()} {m.group(2).upper()} fora de src/stock/: "
                                     "o estoque muda só pelo MDL_ESTOQUE (stock/mdl_estoque.h)")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} escrita(s) do estoque fora do módulo de estoque (docs/architecture.md, "
              "\"Quem escreve o estoque\")", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
