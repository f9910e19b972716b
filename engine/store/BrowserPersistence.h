#pragma once
// In the browser the store's data folder lives in the page's memory and the page keeps a copy in
// its own storage (web/glue/storage.js): after each save the store has the page write that copy,
// before the save returns. Elsewhere the files are the storage and this does nothing.
namespace Engine::Store {

void PersistDataFolder();

}  // namespace Engine::Store
