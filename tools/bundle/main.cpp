#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "tools/bundle/BundlePacker.h"

// glumhop-bundle pack TABLES --version N --out DIR: the data bundle of a
// table folder and its asset list, laid out as a bundle server serves them.
// Exit status: 0 packed, 1 refused, 2 usage errors.
int main(int argc, char** argv) {
    CLI::App app{"Glumhop data bundles"};
    app.require_subcommand(1);
    glumhop::BundlePackOptions o;
    o.appVersion = GLUMHOP_VERSION;
    auto* pack = app.add_subcommand("pack", "pack a table folder into a versioned bundle");
    pack->add_option("TABLES", o.tables, "folder holding the three table documents")->required();
    pack->add_option("--version", o.version, "the bundle's version; raise it for every release")
        ->required()
        ->check(CLI::Range(1u, 4294967295u));
    pack->add_option("--out", o.out, "the folder a bundle server serves")->required();
    pack->add_option("--name", o.name, "the bundle's name (default datatables)");
    pack->add_option("--app-version", o.appVersion,
                     "the game version that downloads it (default this build's)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? code : 2;
    }
    std::string report;
    const bool ok = glumhop::PackBundle(o, report);
    std::fprintf(ok ? stdout : stderr, "glumhop-bundle: %s\n", report.c_str());
    return ok ? 0 : 1;
}
