#include "worksheets/register.h"

#include "shell/cli.h"
#include "shell/navigator.h"
#include "shell/screens.h"
#include "worksheets/command.h"
#include "worksheets/frmpurinto.h"
#include "worksheets/sheet.h"

namespace m6 {

void register_worksheets() {
    Navigator::instance().add(screens::frmpurinto, [] { return new Frmpurinto; });
    cli::Command c{QStringLiteral("--worksheet"),
                   QStringLiteral("--worksheet TOPIC [--count N] [--copies C] [--seed S] "
                                  "[--no-key | --answer-list] --out FILE.pdf"),
                   QStringLiteral("%1 番のプリント (PDF) を作る、こたえつき / write printable "
                                  "worksheets of menu topic %1 with answer keys as a PDF")
                       .arg(worksheets::printable_topics()),
                   worksheets::run_worksheet};
    c.needsGui = true;
    cli::add_command(std::move(c));
}

} // namespace m6
