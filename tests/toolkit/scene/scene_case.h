// A case of the scene in its own source: the application object, the scene's frame of one
// kind, shown, active and focused, in the VS2012 look, and the pointer parked before and after.
#ifndef VORNA_TESTS_TOOLKIT_SCENE_SCENE_CASE_H
#define VORNA_TESTS_TOOLKIT_SCENE_SCENE_CASE_H

#include <gtest/gtest.h>

#include "scene_frames.h"
#include "scene_input.h"

#include <functional>
#include <memory>

namespace scene
{
class SceneCase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(new App);
        ApplyLook(Look::Dark);
        Input::Park();
    }
    void TearDown() override
    {
        m_scene.reset();
        Input::Park();
        m_app.reset();
    }
    void Build(Scene::Kind kind)
    {
        m_scene.reset(new Scene);
        ASSERT_TRUE(m_scene->Build(kind));
        Activate(m_scene->m_pFrame);
    }
    SceneFrame* Frame() const { return m_scene->m_pFrame; }
    // Pumps (with the idle pass) until the state is reached or about ten seconds went by.
    static BOOL WaitFor(const std::function<BOOL()>& reached)
    {
        for (int i = 0; i < 100 && !reached(); i++)
            Input::WaitIdle(100);
        return reached();
    }
    static CRect ScreenRect(CWnd* pWnd)
    {
        CRect rect;
        pWnd->GetWindowRect(rect);
        return rect;
    }

    std::unique_ptr<App> m_app;
    std::unique_ptr<Scene> m_scene;
};
} // namespace scene

#endif  // VORNA_TESTS_TOOLKIT_SCENE_SCENE_CASE_H
