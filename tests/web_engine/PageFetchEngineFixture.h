#pragma once
// The fixture every test on the real engine shares: one engine for the whole executable (it
// takes seconds to start), a local server, and a current document that a failed fetch must
// leave as it was.
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "web/PageFetch.h"
#include "web/engine/WebEnginePageFetcher.h"

class PageFetchEngine : public ::testing::Test {
protected:
    static WebEnginePageFetcher& Engine()
    {
        static WebEnginePageFetcher* engine = new WebEnginePageFetcher(EngineOptions{}); // lives for the run
        return *engine;
    }

    FetchOutcome Fetch(QString url)
    {
        Engine().SetTimeLimit(kDefaultFetchTimeLimitMs);
        return FetchPage(Engine(), url, {viewer, page, history, {}});
    }

    void SetUp() override
    {
        viewer.CurrentText = QStringLiteral("the text before");
        viewer.ReadPosition = 5;
        page.PageUrl = QStringLiteral("http://before/");
        history.HistoryOnFetch = true;
    }

    void ExpectDocumentUnchanged(const FetchOutcome& outcome)
    {
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.documentReplaced);
        EXPECT_FALSE(outcome.error.isEmpty());
        EXPECT_EQ(viewer.CurrentText, QStringLiteral("the text before"));
        EXPECT_EQ(page.PageUrl, QStringLiteral("http://before/"));
        EXPECT_FALSE(history.occupied(31)) << "a failed fetch pushed the history";
    }

    LocalHttpServer server;
    ViewerState viewer;
    PageRecord page;
    PageHistory history;
};
