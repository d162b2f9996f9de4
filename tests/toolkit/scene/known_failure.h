// A case that fails today and is mended by a later issue. Its body and assertions stay as
// they are; the mark goes first in the body:
//     KNOWN_FAILURE("issue 47: an open menu does not follow the mouse along the menu bar");
// The case runs in full; its failures are collected instead of reported and the case ends
// as skipped, naming the issue and the first failure. When the case passes, it fails with
// "passes now: remove the mark", so the mend that makes it pass removes the line.
#ifndef VORNA_TESTS_TOOLKIT_SCENE_KNOWN_FAILURE_H
#define VORNA_TESTS_TOOLKIT_SCENE_KNOWN_FAILURE_H

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <memory>
#include <string>

namespace scene
{
class KnownFailure
{
public:
    KnownFailure(const char* lpszReason, const char* lpszFile, int nLine)
        : m_strReason(lpszReason), m_strFile(lpszFile), m_nLine(nLine),
          m_pReporter(new ::testing::ScopedFakeTestPartResultReporter(
              ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_results))
    {
    }
    KnownFailure(const KnownFailure&) = delete;
    KnownFailure& operator=(const KnownFailure&) = delete;
    ~KnownFailure()
    {
        m_pReporter.reset();
        const ::testing::TestPartResult* pFirst = NULL;
        for (int i = 0; i < m_results.size() && pFirst == NULL; i++)
            if (m_results.GetTestPartResult(i).failed())
                pFirst = &m_results.GetTestPartResult(i);
        if (pFirst != NULL)
        {
            const std::string strWhere =
                std::string(pFirst->file_name() != NULL ? pFirst->file_name() : "?") + ":" + std::to_string(pFirst->line_number());
            ::testing::internal::AssertHelper(::testing::TestPartResult::kSkip, m_strFile.c_str(), m_nLine,
                                              ("known failure, " + m_strReason + "; first failure at " + strWhere +
                                               ":\n" + pFirst->message()).c_str()) = ::testing::Message();
        }
        else
            ::testing::internal::AssertHelper(::testing::TestPartResult::kNonFatalFailure, m_strFile.c_str(), m_nLine,
                                              ("passes now: remove the mark \"" + m_strReason + "\"").c_str()) =
                ::testing::Message();
    }

private:
    std::string m_strReason;
    std::string m_strFile;
    int m_nLine;
    ::testing::TestPartResultArray m_results;
    std::unique_ptr<::testing::ScopedFakeTestPartResultReporter> m_pReporter;
};
} // namespace scene

#define KNOWN_FAILURE(reason) ::scene::KnownFailure sceneKnownFailure_(reason, __FILE__, __LINE__)

#endif  // VORNA_TESTS_TOOLKIT_SCENE_KNOWN_FAILURE_H
