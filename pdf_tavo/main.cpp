// tavorel-pdf: prints one HTML document (standard input) to a PDF with Qt WebEngine, for the
// rendering worker where wkhtmltopdf is not installed. See impression_pdf.h.

#include "pdf_tavo/impression_pdf.h"

int main(int argc, char *argv[])
{
    return executer_tavorel_pdf(argc, argv);
}
