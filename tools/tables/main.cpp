#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/tables/TableValidator.h"

// glumhop-tables validate DIR: checks the three table documents of DIR.
// Exit status: 0 clean, 1 findings, 2 usage errors.
int main(int argc, char** argv) {
    CLI::App app{"Glumhop data-table tools"};
    app.require_subcommand(1);
    std::string dir;
    auto* validate = app.add_subcommand("validate", "check the table documents of a folder");
    validate->add_option("DIR", dir, "folder holding the three table documents")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }

    const auto findings = glumhop::TableValidator::ValidateDirectory(dir);
    for (const auto& f : findings) std::printf("%s\n", f.ToString().c_str());
    if (!findings.empty()) {
        std::fprintf(stderr, "%zu finding(s) in %s\n", findings.size(), dir.c_str());
        return 1;
    }
    std::printf("tables in %s: clean\n", dir.c_str());
    return 0;
}
