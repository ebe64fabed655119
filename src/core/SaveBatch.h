#pragma once
// One write per game event. While a batch is open, App::saveData only notes
// that the record changed; Commit writes it once, so a crash or a failed write
// leaves the file wholly before or wholly after the event.
//   SaveBatch batch;
//   ... every change of the event, saving as usual ...
//   batch.Commit();
// A batch left without Commit (an error ended the event) writes nothing; the
// record stays changed in memory and the next save writes all of it.
namespace kelbo {

class SaveBatch {
 public:
  SaveBatch();
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  // Writes the record if anything asked for a save since the outermost batch
  // opened (an inner batch leaves that to the outermost one). Returns whether
  // the record is now on disk as it is in memory.
  bool Commit();

  // A batch is open: saves are held back.
  static bool Holding();
  static void NoteSave();
  static void ResetForTests();

 private:
  bool done_ = false;
};

}  // namespace kelbo
