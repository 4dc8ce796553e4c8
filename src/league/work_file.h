#pragma once
// A work file: a file the program defines in code for one piece of work (a report's sort file,
// the match-up file of the schedule editor, the marks of a browse). Each object holds a
// catalogue slot of its own for its lifetime, so two work files can be open at once and one
// running inside another never redefines it. The files on disk outlive the object unless it
// removes them.
#include <initializer_list>
#include <string>

#include "store/record_store.h"

namespace pn {

// A key part of a work-file index: a whole field, text (left-justified) or number (right).
struct WorkKeyPart {
  int field = 0;
  bool number = false;
};

// A layout for a work file: name, two-digit field widths (the flag byte first), the record
// length their sum gives, and no free chain.
CatalogueEntry WorkFileLayout(const std::string& name, const std::string& widths);
// Appends an index whose key is the fields' texts in that order.
void AddWorkIndex(CatalogueEntry& layout, std::initializer_list<WorkKeyPart> parts);

class WorkFile {
 public:
  // indexOnly: the file is its indexes only (the marks of a browse), whatever fields it names.
  WorkFile(RecordStore& store, const CatalogueEntry& layout, bool indexOnly = false);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  int slot() const { return slot_; }
  const CatalogueEntry& entry() const { return store_.entry(slot_); }
  RecordStore& store() { return store_; }

  bool hasData() const { return !indexOnly_; }
  // Whether its files are on disk.
  bool exists() const;
  // Removes any old files of the name, then creates the data file and every index, open.
  bool create(int& status);
  // Opens the data file and every index, or only index `only` for a walk of that one (what is
  // open already stays so).
  bool open(int& status, int only = 0);
  bool isOpen() const;
  void close();
  // Closes and deletes its files.
  void remove();

 private:
  RecordStore& store_;
  int slot_;
  bool indexOnly_;
};

}  // namespace pn
