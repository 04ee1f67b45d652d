/*
 * Refreshes the title's download bar, byte count and failure line each frame from the state of
 * GameManager and AssetBundleManager. LateUpdate polls both and keeps no progress of its own; a
 * failure takes precedence and hides the bar. The two static functions build the texts it sets.
 */
#include "ui/TitleLoadingView.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/QXUtil.h"
#include "data/AssetBundleManager.h"
#include "engine/Host.h"
#include "engine/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "ui/UI_Main.h"

namespace glumhop {

std::string TitleLoadingView::FailureText(CaptionLanguage language) {
    switch (language) {
        case CaptionLanguage::French:
            return "Les données du jeu n'ont pas pu être chargées. Le journal en donne la raison.";
        case CaptionLanguage::Korean:
            return "게임 데이터를 불러오지 못했습니다. 이유는 로그에 있습니다.";
        case CaptionLanguage::Portuguese:
            return "Não foi possível carregar os dados do jogo. O registo indica o motivo.";
        case CaptionLanguage::Spanish:
            return "No se pudieron cargar los datos del juego. El registro indica el motivo.";
        // Shares the return below with a value that is none of the listed languages.
        case CaptionLanguage::English:
            break;
    }
    return "The game data could not be loaded. The log has the reason.";
}

std::string TitleLoadingView::BytesText(std::uint64_t received, std::int64_t total) {
    const auto kb = [](std::uint64_t bytes) {
        // Rounds up, so a started kilobyte counts: 1 byte gives 1, 1024 give 1 and 1025 give 2.
        return UI_Main::WithThousands(static_cast<long long>((bytes + 1023) / 1024));
    };
    if (total < 0) return kb(received) + " KB";
    return kb(received) + " / " + kb(static_cast<std::uint64_t>(total)) + " KB";
}

void TitleLoadingView::LateUpdate() {
    engine::Host* host = GetHost();
    const GameManager* game = host->FindObjectOfType<GameManager>();
    const AssetBundleManager* bundles = host->FindObjectOfType<AssetBundleManager>();
    const bool failed = game && !game->StartupFailure().empty();
    if (engine::Label* label = failureLabel.Get()) {
        // Filled once, while still empty; a later change of language does not rewrite it.
        if (failed && label->text.empty())
            QXUtil::SetText(label, FailureText(QXUtil::GetCaptionLanguage()));
        if (label->GetNode()->ActiveSelf() != failed) label->GetNode()->SetActive(failed);
    }
    const bool downloading = !failed && bundles && bundles->Progress().downloading;
    if (engine::ProgressBar* bar = progressBar.Get();
        bar && bar->GetNode()->ActiveSelf() != downloading)
        bar->GetNode()->SetActive(downloading);
    if (!downloading) return;
    const auto& progress = bundles->Progress();
    // An unknown or zero total leaves the bar at 0 and avoids a division by zero; 512 of 2048
    // bytes give 0.25. Dividing as double keeps precision for large byte counts before the result
    // narrows to float.
    if (engine::ProgressBar* bar = progressBar.Get())
        bar->SetValue(progress.total > 0
                          ? static_cast<float>(static_cast<double>(progress.received) /
                                               static_cast<double>(progress.total))
                          : 0.0f);
    if (engine::Label* label = bytesLabel.Get())
        QXUtil::SetText(label, BytesText(progress.received, progress.total));
}

}  // namespace glumhop
