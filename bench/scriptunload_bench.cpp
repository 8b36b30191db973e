// Unloading N live objects that carry one script each, as a level change does: the factory destroys them all at
// once, and the next frame tells the systems and frees them with their script holders. The time per object must
// not grow with N.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core.h"
#include "gameobject.h"
#include "logic.h"
#include "logiconly.h"
#include "monobehavior.h"
#include "objectfactory.h"
#include "scripthost.h"
#include "tempfolder.h"

namespace
{
void BM_UnloadScriptedObjects(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    LogicOnlyEngine engine(FIXTURE_SCRIPTS_V1);
    Logic& logic = engine.GetLogic();
    const TempFolder root;
    ObjectFactory factory(root.Folder());

    double unloading = 0.0;
    for (auto _ : state)
    {
        for (std::size_t index = 0; index < count; ++index)
        {
            GameObject* object = factory.CreateObject("Object", 0);
            auto* holder = dynamic_cast<MonoBehaviorDLL*>(object->AddComponent("MonoBehavior"));
            auto script = logic.FindScript("Props");
            script->owner = object;
            holder->SetScript("Props", std::move(script));
            factory.RegisterObject(object);
        }
        engine.core.Frame(); // registered, awoken and started

        const auto start = std::chrono::steady_clock::now();
        factory.DestroyAllObjects();
        engine.core.Frame();
        const double unloaded = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        unloading += unloaded;
        state.SetIterationTime(unloaded);
        if (!MonoBehaviorDLL::AllHolders().empty())
            state.SkipWithError("script holders outlived the unload");
        TakeFixtureLog(engine.folders.LoadedCopy());
    }
    state.counters["us_per_object"] = unloading / static_cast<double>(count * state.iterations()) * 1e6;
}
}

BENCHMARK(BM_UnloadScriptedObjects)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(160000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
