"""The table of bench/run from its runs' files: each run's JSON, its start and
end (time and load average) and its error stream (each benchmark's whole
time). With more than one run, each pair's figures are the median of the
runs' and its ratio is judged on that median; the runs' own ratios stand
beside it. Unfiltered, the table goes into docs/performance.md between its
marks.
    python3 bench/tabela.py PASTA VEZES FILTRADO
"""
import json
import os
import re
import statistics
import sys


def motor_de(nome):
    return "PostgreSQL" if "motor:1" in nome else "SQLite"


def caso_de(nome):
    return re.sub(r"^BM_|_Razao.*$", "", nome.split("/")[0])


def ler_execucao(pasta, k):
    dados = json.load(open(os.path.join(pasta, f"execucao{k}.json"), encoding="utf-8"))
    inicio = open(os.path.join(pasta, f"inicio{k}")).read().split()
    fim = open(os.path.join(pasta, f"fim{k}")).read().split()
    tempos, mundos = {}, []
    caminho = os.path.join(pasta, f"erros{k}.txt")
    if os.path.exists(caminho):
        for linha in open(caminho, encoding="utf-8", errors="replace"):
            partes = linha.split()
            if len(partes) == 3 and partes[0] == "tempo":
                tempos[partes[1]] = float(partes[2])
            elif partes[:1] == ["mundo"]:
                mundos.append(linha.strip())
    return {
        "dados": dados,
        "data": inicio[0],
        "segundos": int(fim[0]) - int(inicio[1]),
        "carga": (float(inicio[2]), float(fim[1])),
        "tempos": tempos,
        "mundos": mundos,
    }


def linhas_da_execucao(dados):
    """Each table row of a run: key (case, pair, engine) -> its figures, in the run's order."""
    r = {}
    for b in dados["benchmarks"]:
        nome = caso_de(b["name"])
        motor = motor_de(b["name"])
        if b.get("error_occurred"):
            erro = " ".join(b.get("error_message", "").split())[:100]
            r[(nome, None, motor)] = {"erro": erro}
            continue
        for chave in sorted(k for k in b if k.endswith("_razao")):
            par = chave[: -len("_razao")]
            r[(nome, par, motor)] = {
                "nosso": b[par + "_tela_ms"],
                "piso": b[par + "_nua_ms"],
                "razao": b[chave],
                "meta": b.get(par + "_meta"),
                "relatado": bool(b.get(par + "_relatado")),
                "comandos": int(b[par + "_comandos"]) if par + "_comandos" in b else None,
                "linhas": int(b.get(par + "_linhas", 0)),
            }
    # The report's growth: the preview's paths (BM_PreviaMemoria_Razao, one
    # run each at each number of titles) at each size against the smallest
    # grown as the titles, as growth rows of the table.
    previas = {}
    for b in dados["benchmarks"]:
        if b["name"].startswith("BM_PreviaMemoria_") and b.get("titulos") and not b.get("error_occurred"):
            previas.setdefault(motor_de(b["name"]), []).append(b)
    for motor, bs in previas.items():
        bs.sort(key=lambda b: b.get("titulos", 0))
        menor = bs[0]
        for b in bs[1:]:
            fator = b["titulos"] / menor["titulos"]
            for caminho, chave in (("leitura", "previa_leitura_ms"), ("ultima_pagina", "previa_ultima_pagina_ms"),
                                   ("salvar_pdf", "pdf_janela_ms")):
                if chave not in b or menor.get(chave, 0) <= 0:
                    continue
                esperado = menor[chave] * fator
                r[("PreviaMemoria", f"crescimento_{caminho}_{int(b['titulos'])}", motor)] = {
                    "nosso": b[chave], "piso": esperado, "razao": b[chave] / esperado, "meta": None,
                    "relatado": False, "comandos": None, "linhas": int(b["titulos"]),
                }
    return r


def texto_razao(razao, meta):
    """A ratio in two decimals; in three when two would show it equal to its aim."""
    if meta is not None and razao != meta and f"{razao:.2f}" == f"{meta:.2f}":
        return f"{razao:.3f}"
    return f"{razao:.2f}"


def tabela(execucoes):
    """The table's text, and where the judged pairs stand: those over their
    aim, (row name, engine, ratio, aim), and how many met theirs."""
    varias = len(execucoes) > 1
    por_execucao = [linhas_da_execucao(e["dados"]) for e in execucoes]
    ordem = []
    for linhas in por_execucao:
        for chave in linhas:
            if chave not in ordem:
                ordem.append(chave)
    cab = "| Caso | Motor | Nosso (ms) | Piso (ms) | Razão | Meta |"
    sep = "|---|---|---:|---:|---:|---:|"
    if varias:
        cab += " Razão por execução |"
        sep += "---:|"
    saida = [cab + " Comandos | Linhas lidas |", sep + "---:|---:|"]
    acima, dentro = [], 0
    for chave in ordem:
        nome, par, motor = chave
        vistas = [linhas.get(chave) for linhas in por_execucao]
        boas = [v for v in vistas if v and "erro" not in v]
        if not boas:
            erro = next((v["erro"] for v in vistas if v), "")
            vazio = "| – " * (5 if varias else 4)
            saida.append(f"| {nome} | {motor} {vazio}| – | erro: {erro} |")
            continue
        razao = statistics.median(v["razao"] for v in boas)
        meta = boas[-1]["meta"]
        marca = "" if meta is None else (" ✓" if razao <= meta else " ✗")
        if meta is not None and razao <= meta:
            dentro += 1
        elif meta is not None:
            acima.append((f"{nome} · {par}", motor, razao, meta))
        comandos = boas[-1]["comandos"]
        celulas = [
            f"{nome} · {par}",
            motor,
            f"{statistics.median(v['nosso'] for v in boas):.2f}",
            f"{statistics.median(v['piso'] for v in boas):.2f}",
            texto_razao(razao, meta) + marca,
            "relatado" if boas[-1]["relatado"] else "–" if meta is None else f"≤ {meta:g}",
        ]
        if varias:
            # "–": the run did not have the pair (bench/run leaves the preview's memory out of the later runs).
            celulas.append(" · ".join("–" if not v else "erro" if "erro" in v else f"{v['razao']:.2f}" for v in vistas))
        celulas += ["–" if comandos is None else str(comandos), str(boas[-1]["linhas"])]
        saida.append("| " + " | ".join(celulas) + " |")
    return "\n".join(saida), acima, dentro


def situacao(acima, dentro):
    """Where the program stands, in a line above the table."""
    def pares(n):
        return f"{n} par julgado" if n == 1 else f"{n} pares julgados"
    if not acima:
        return f"**Situação:** {pares(dentro)}, todos dentro da meta."
    return (f"**Situação:** {pares(dentro)} dentro da meta, {len(acima)} acima: " +
            "; ".join(f"{n} ({m}) {texto_razao(r, a)} > {a:g}" for n, m, r, a in acima) + ".")


def memorias(dados, prefixo):
    """The peak memory lines a run measured, printed after the table."""
    saida = []
    # Peak memory a pair measured at two sizes ("<par>_pico_menor_mib" at
    # "<par>_notas_menor" invoices and the same for "maior").
    for b in dados["benchmarks"]:
        motor = motor_de(b["name"])
        for chave in sorted(k for k in b if k.endswith("_pico_menor_mib")):
            par = chave[: -len("_pico_menor_mib")]
            saida.append(prefixo + "{} ({}): pico {:.1f} MiB com {} notas, {:.1f} MiB com {} notas".format(
                par, motor, b[chave], int(b.get(par + "_notas_menor", 0)),
                b.get(par + "_pico_maior_mib", -1), int(b.get(par + "_notas_maior", 0))) +
                ("; piso nu {:.1f} e {:.1f} MiB".format(b[par + "_pico_piso_menor_mib"], b[par + "_pico_piso_maior_mib"])
                 if par + "_pico_piso_menor_mib" in b else ""))
    # The preview's memory on the user's paths (BM_PreviaMemoria_Razao), one
    # line per engine and number of titles: the peaks and what the process
    # held as each path began.
    for b in dados["benchmarks"]:
        if "previa_pico_MiB" not in b:
            continue
        saida.append(prefixo + (
            "PreviaMemoria ({}): {} títulos, {} páginas: prévia até a última página pico {:.1f} MiB (início {:.1f}), "
            "leitura em {:.0f} ms (na linha da janela {:.0f} ms), primeira página em {:.0f} ms (no máximo {:.0f} ms sem eventos); Salvar PDF da janela pico {:.1f} MiB (início {:.1f}); no arquivo "
            "temporário {:.1f} MiB de linhas e {:.1f} MiB de páginas").format(
                motor_de(b["name"]), int(b.get("titulos", 0)), int(b.get("paginas", 0)), b["previa_pico_MiB"],
                b.get("previa_inicio_MiB", 0), b.get("previa_leitura_ms", -1), b.get("previa_leitura_direta_ms", -1),
                b.get("previa_primeira_pagina_ms", 0), b.get("previa_sem_eventos_ms", -1),
                b.get("pdf_janela_pico_MiB", -1), b.get("pdf_janela_inicio_MiB", 0),
                b.get("linhas_arquivo_MiB", 0), b.get("paginas_arquivo_MiB", 0)))
    return saida


def tempos(execucoes):
    """Where each run spent its time: the world builds and the longest pairs (both engines summed)."""
    saida = []
    for k, e in enumerate(execucoes, 1):
        por_caso = {}
        for nome, s in e["tempos"].items():
            por_caso[caso_de(nome)] = por_caso.get(caso_de(nome), 0) + s
        maiores = sorted(por_caso.items(), key=lambda x: -x[1])[:12]
        saida.append(f"execução {k}: {e['segundos'] / 60:.1f} min, carga {e['carga'][0]:.2f} → {e['carga'][1]:.2f}; "
                     "mais longos: " + ", ".join(f"{c} {s:.0f} s" for c, s in maiores))
        for m in e["mundos"]:
            if m.endswith(" s") and " total " in m:
                saida.append(f"  {m}")
    return saida


def cabecalho(execucoes, filtrado=False):
    ctx = execucoes[0]["dados"].get("context", {})
    cpus = ctx.get("num_cpus", "?")
    if len(execucoes) == 1:
        e = execucoes[0]
        return f"_{e['data']}, {cpus} CPUs, carga {e['carga'][0]:.2f} → {e['carga'][1]:.2f}, {e['segundos'] / 60:.0f} min_"
    quadro = "dos pares escolhidos" if filtrado else "do quadro inteiro"
    linhas = [f"_{len(execucoes)} execuções {quadro}, {cpus} CPUs; cada par pela mediana delas:_", ""]
    for k, e in enumerate(execucoes, 1):
        linhas.append(f"- execução {k}: {e['data']}, carga {e['carga'][0]:.2f} → {e['carga'][1]:.2f}, "
                      f"{e['segundos'] / 60:.0f} min")
    return "\n".join(linhas)


def main():
    pasta, vezes, filtrado = sys.argv[1], int(sys.argv[2]), sys.argv[3] != "0"
    execucoes = [ler_execucao(pasta, k) for k in range(1, vezes + 1)]
    texto_tabela, acima, dentro = tabela(execucoes)
    texto_tabela = situacao(acima, dentro) + "\n\n" + texto_tabela
    # When and under what load, printed above the table of a filtered run too.
    print(cabecalho(execucoes, filtrado) + "\n")
    print(texto_tabela)
    for k, e in enumerate(execucoes, 1):
        for linha in memorias(e["dados"], f"execução {k}: " if vezes > 1 else ""):
            print(linha)
    for linha in tempos(execucoes):
        print(linha, file=sys.stderr)
    if filtrado:
        return
    caminho = "docs/performance.md"
    texto = open(caminho, encoding="utf-8").read()
    inicio, fim = "<!-- tabela: bench/run -->", "<!-- fim da tabela -->"
    a, z = texto.index(inicio) + len(inicio), texto.index(fim)
    open(caminho, "w", encoding="utf-8").write(
        texto[:a] + "\n\n" + cabecalho(execucoes) + "\n\n" + texto_tabela + "\n\n" + texto[z:])


if __name__ == "__main__":
    main()
