// The road's steps of the fiscal files: the invoice's NF-e file in both
// layouts, its authorised XML kept, and the EFD's Bloco C from the menu.
#include <QDir>

#include "e2e/estrada/estrada.h"
#include "fiscal_files/telas_fiscal_files.h"
#include "platform/formato.h"

namespace teste {

namespace estrada {

using ord::Resposta;

// 3. The NF-e button: the titles first, then the file; the previous layout on request.
ORDANIX_PASSO_DA_ESTRADA(arquivoDaNfe) {
  const teste::Mundo& m = e.mundo;
  const QString txtNfe = e.ambiente->emPrograma(QStringLiteral("NFe/nota1.txt"));
  // Prompt answers are queued before the press, because the handler asks for the path while the
  // press is still running. Clearing first keeps messages from earlier steps out of the checks
  // below.
  e.prompts.limpar();
  e.prompts.responderTexto(txtNfe);
  pressionarNaAba(e.nf, "cmd_GerarNFe");
  EXPECT_TRUE(e.prompts.textos().contains("TXT GERADO COM EXITO")) << e.mostrados().toStdString();
  auto titulos = e.titulosDaNota(p.nota1);
  // Fatal on purpose: titulos[0] is read again near the end of this step, so a missing title must
  // stop here.
  ASSERT_EQ(titulos.size(), 3u);
  double somaTitulos = 0;
  for (const auto& t : titulos) somaTitulos += t.numero("Valor");
  // The titles are summed as doubles, so the total is compared with a tolerance instead of for
  // equality.
  EXPECT_NEAR(somaTitulos, p.n1.numero("TT_VALOR_FATURA"), 0.001);
  const QStringList txt = linhasDoArquivo(txtNfe);
  ASSERT_FALSE(txt.isEmpty());
  // Comparing the whole list demands exactly one E02 line with nothing after the customer's CNPJ;
  // a second such line would fail too.
  EXPECT_EQ(comInicio(txt, "E02|"), QStringList{QStringLiteral("E02|") + m.cnpjCliente + QStringLiteral("|")});
  EXPECT_EQ(comInicio(txt, "I|").size(), 2);
  EXPECT_EQ(comInicio(txt, "Y07|").size(), 3) << "one payment line per title";
  // value(0) gives an empty string when no W02 line exists, so the check below fails cleanly
  // instead of indexing past the end.
  const QString w02 = comInicio(txt, "W02|").value(0);
  EXPECT_TRUE(w02.contains("|93.75|")) << w02.toStdString();
  EXPECT_TRUE(comInicio(txt, "B|").value(0).contains("|1|")) << "the number";
  // The full listing is compared, so any additional file left in the work area also fails.
  EXPECT_EQ(QDir(e.ambiente->areaTrabalho()).entryList(QDir::Files), QStringList{"NFe_1_.txt"});

  e.w<QCheckBox>("chk_Print_NFe_Anterior")->setChecked(true);
  const QString txtAnterior = e.ambiente->emPrograma(QStringLiteral("NFe/nota1_anterior.txt"));
  e.prompts.limpar();
  // Titles exist by now, so the question about them comes before the path; the answers must be
  // queued in that order.
  e.prompts.responder(Resposta::Nao);  // the titles stay as they are
  e.prompts.responderTexto(txtAnterior);
  pressionarNaAba(e.nf, "cmd_GerarNFe");
  EXPECT_TRUE(e.prompts.textos().contains("TXT NF-e 4.00 GERADO COM EXITO")) << e.mostrados().toStdString();
  const QStringList anterior = linhasDoArquivo(txtAnterior);
  // The two runs write to separate paths, which leaves both texts available to show that the
  // checkbox changes the output.
  EXPECT_NE(anterior, txt);
  EXPECT_EQ(comInicio(anterior, "Y07|").size(), 3);
  // The same key as before the second run shows that answering No kept the first title instead of
  // replacing it.
  EXPECT_EQ(e.titulosDaNota(p.nota1)[0].inteiro("ID_C_PAGAR_RECEBER"), titulos[0].inteiro("ID_C_PAGAR_RECEBER"));
  // The screen is shared by the road's steps, so the box is cleared again for whatever uses it
  // next.
  e.w<QCheckBox>("chk_Print_NFe_Anterior")->setChecked(false);
  e.auditar("3. NF-e");
}

// 4. The authorised XML of this invoice is kept byte for byte; one of another number is refused.
ORDANIX_PASSO_DA_ESTRADA(xmlDaNota) {
  const QByteArray xml = xmlAutorizado(QStringLiteral("1"));
  const QString caminhoXml = e.ambiente->emPrograma(QStringLiteral("autorizada.xml"));
  {
    // The inner scope destroys the QFile, which flushes and closes it before the screen reads the
    // path.
    QFile f(caminhoXml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml);
  }
  e.prompts.limpar();
  e.prompts.responderTexto(caminhoXml);
  pressionarNaAba(e.nf, "cmd_Add_XML");
  EXPECT_EQ(e.nota(p.nota1).texto("ChaveXML"), kChave) << e.mostrados().toStdString();
  // Compared as raw bytes, so even a changed line ending or encoding would fail.
  EXPECT_EQ(e.nota(p.nota1).valor("Doc_XML").toByteArray(), xml);
  const QString outraXml = e.ambiente->emPrograma(QStringLiteral("outra.xml"));
  {
    QFile f(outraXml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xmlAutorizado(QStringLiteral("2")));
  }
  e.prompts.limpar();
  e.prompts.responderTexto(outraXml);
  pressionarNaAba(e.nf, "cmd_Add_XML");
  EXPECT_TRUE(e.prompts.textos().contains("O Numero da Nota no XML :2 difere do Numero da Nota Fiscal : 1"))
      << e.mostrados().toStdString();
  // The refusal must also leave the first XML stored, not only show its message.
  EXPECT_EQ(e.nota(p.nota1).valor("Doc_XML").toByteArray(), xml);
  e.auditar("4. XML");
}

// 6. "Exportar Bloco C100" from the menu: the customer once, the invoice, its items in order.
ORDANIX_PASSO_DA_ESTRADA(blocoC) {
  const teste::Mundo& m = e.mundo;
  // The screens are registered before the menu action is run by its name below.
  ord::registrarTelasFiscalFiles();
  p.efd = e.ambiente->emPrograma(QStringLiteral("EFD/bloco_c.txt"));
  e.prompts.limpar();
  // Answers go in the order asked: first day, last day, output path. The invoice must fall within
  // these dates to be exported.
  e.prompts.responderTexto(QStringLiteral("01/03/2024"));
  e.prompts.responderTexto(QStringLiteral("31/03/2024"));
  e.prompts.responderTexto(p.efd);
  ord::Telas::executarAcao(QStringLiteral("MDI.Mnu_Integracoes_Contimatic_BC_Click"));
  // Only the last message is checked; with no messages the index is -1 and value() returns an
  // empty string, so the comparison fails without a crash.
  EXPECT_EQ(e.prompts.textos().value(e.prompts.textos().size() - 1), "TXT BLOCO C (C100) GERADO COM EXITO")
      << e.mostrados().toStdString();
  const QStringList bloco = linhasDoArquivo(p.efd);
  const QStringList participantes = comInicio(bloco, "|0150|");
  ASSERT_EQ(participantes.size(), 1) << participantes.join('\n').toStdString();
  EXPECT_TRUE(participantes[0].startsWith(QStringLiteral("|0150|") + m.cnpjCliente));
  const QStringList c100 = comInicio(bloco, "|C100|");
  ASSERT_EQ(c100.size(), 1) << "company 2's invoice is not company 1's";
  EXPECT_TRUE(c100[0].contains(QStringLiteral("|") + m.cnpjCliente + QStringLiteral("|55|00|001|1|")))
      << c100[0].toStdString();
  // The bars on both sides stop a match inside a longer number: a total of 93.5 is sought as
  // |93,50|.
  EXPECT_TRUE(c100[0].contains(QStringLiteral("|") +
                               ord::formatarDecimais(p.n1.numero("TT_VALOR_NOTA"), 2, QLatin1Char(',')) +
                               QStringLiteral("|")))
      << c100[0].toStdString();
  const QStringList c170 = comInicio(bloco, "|C170|");
  ASSERT_EQ(c170.size(), 2);
  // The sequence number and product are matched together from the line's start, so swapped items
  // would fail.
  EXPECT_TRUE(c170[0].startsWith(QStringLiteral("|C170|1|%1|").arg(m.produto1))) << c170[0].toStdString();
  EXPECT_TRUE(c170[1].startsWith(QStringLiteral("|C170|2|%1|").arg(m.produto2))) << c170[1].toStdString();
  e.auditar("6. Bloco C");
}

}  // namespace estrada

}  // namespace teste
