// Record storage of the online kit: requests are checked and copied when made,
// and run against the store inside a later core think.
#include <cstring>
#include <string>
#include <vector>

#include "platform/online/PlatOnlineCore.h"

// A handle joins a game identity and a profile identity with the results of their last checks.
// Queued jobs keep a pointer to it and read ids and results only when they run, so a setter called
// after a request was made still decides how that request ends.
struct PLATONLINESTORAGE {
  uint32_t generation;  // of the core it was started on
  int gameId;
  int gameResult;       // of the last game identity check
  int profileId;
  int profileResult;    // of the last ticket check
};

namespace {

bool IsText(const char *text, size_t max) { return text && strlen(text) <= max; }
// The length test comes first, so the first character is read only from a non-null pointer. An
// empty name fails, and one of exactly PLATONLINE_NAME_MAX characters passes.
bool IsName(const char *text) { return IsText(text, PLATONLINE_NAME_MAX) && *text; }
bool IsOptionalText(const char *text) { return !text || IsText(text, PLATONLINE_TEXT_MAX); }

// Checks what every request needs; PLATONLINE_OK when it may be queued.
int CheckRequest(const PLATONLINESTORAGE *storage, const char *table) {
  if (!storage || !IsName(table))
    return PLATONLINE_ERR_ARGS;
  // A handle can outlive the core it was started on. Once the generation has moved on, its
  // requests are refused here instead of running against another core's store.
  if (!PlatOnlineCoreStore() || storage->generation != PlatOnlineCoreGeneration())
    return PLATONLINE_ERR_STATE;
  return PLATONLINE_OK;
}

int CheckFields(const PLATONLINEFIELD *fields, int numFields, int minFields) {
  // A null array passes only with a count of zero, which create allows (minFields 0) and update
  // does not (minFields 1).
  if (numFields < minFields || numFields > PLATONLINE_FIELDS_MAX || (numFields && !fields))
    return PLATONLINE_ERR_ARGS;
  for (int i = 0; i < numFields; ++i) {
    const PLATONLINEFIELD &f = fields[i];
    // Worked out for every field but consulted only for binary ones, so an integer field may carry
    // any size and data.
    bool binaryOk = f.size >= 0 && f.size <= PLATONLINE_BINARY_MAX && (f.data || f.size == 0);
    if (!IsName(f.name) || (f.type != PLATONLINE_FIELD_INT && f.type != PLATONLINE_FIELD_BINARY) ||
        (f.type == PLATONLINE_FIELD_BINARY && !binaryOk))
      return PLATONLINE_ERR_ARGS;
  }
  return PLATONLINE_OK;
}

// Run settles the result and makes the callback, while a subclass does its store work in Perform.
// Perform is entered only when both identity checks stand at PLATONLINE_OK.
class RequestJob : public PlatOnlineJob {
public:
  RequestJob(PLATONLINESTORAGE *storage, const char *table, PLATONLINEREQUESTFN fn, void *userData)
      : PlatOnlineJob(storage), storage_(storage), table_(table), fn_(fn), userData_(userData) {}

  void Run(int requestId) override {
    PLATONLINEOUTPUT output = {};
    int result = PLATONLINE_ERR_SERVICE;
    // An injected failure skips Perform, so the store stays untouched while the callback still
    // gets PLATONLINE_ERR_SERVICE.
    if (!PlatOnlineFaultTake(PLATONLINE_FAULT_FAIL)) {
      // When both checks have failed, the game's result is the one reported.
      result = storage_->gameResult != PLATONLINE_OK ? storage_->gameResult : storage_->profileResult;
      if (result == PLATONLINE_OK)
        result = Perform(&output);
    }
    // The output is a local, and a search's record pointers lead into the job, so the callback has
    // to copy whatever it wants to keep. On failure it gets null, which is why Perform may leave
    // the output half filled.
    if (fn_)
      fn_(storage_, requestId, result, result == PLATONLINE_OK ? &output : nullptr, userData_);
  }

protected:
  virtual int Perform(PLATONLINEOUTPUT *output) = 0;

  PLATONLINESTORAGE *storage_;
  std::string table_;

private:
  PLATONLINEREQUESTFN fn_;
  void *userData_;
};

// Create and update: the fields are copied, so the caller's buffers are free
// once the call returns.
class WriteJob : public RequestJob {
public:
  WriteJob(PLATONLINESTORAGE *storage, const char *table, int recordId,
           const PLATONLINEFIELD *fields, int numFields, PLATONLINEREQUESTFN fn, void *userData)
      : RequestJob(storage, table, fn, userData), recordId_(recordId) {
    for (int i = 0; i < numFields; ++i) {
      names_.push_back(fields[i].name);
      // Integer and empty fields get an empty entry too, so index i means the same field in
      // names_, bytes_ and fields_.
      if (fields[i].type == PLATONLINE_FIELD_BINARY && fields[i].size > 0)
        bytes_.emplace_back(fields[i].data, fields[i].data + fields[i].size);
      else
        bytes_.emplace_back();
      fields_.push_back(fields[i]);
    }
    // Pointers are taken in a second pass because a growing names_ moves its strings, and a short
    // string's characters move with it.
    for (int i = 0; i < numFields; ++i) {
      fields_[i].name = names_[i].c_str();
      fields_[i].data = bytes_[i].data();
    }
  }

protected:
  int Perform(PLATONLINEOUTPUT *output) override {
    PLATONLINESTORE *store = PlatOnlineCoreStore();
    int result;
    if (recordId_ == 0) {
      result = PlatStoreCreate(store, storage_->gameId, storage_->profileId, table_.c_str(),
                               fields_.data(), (int)fields_.size(), &output->recordId);
    } else {
      result = PlatStoreUpdate(store, storage_->gameId, storage_->profileId, table_.c_str(),
                               recordId_, fields_.data(), (int)fields_.size());
      output->recordId = recordId_;
    }
    return result;
  }

private:
  int recordId_;  // 0 creates
  std::vector<std::string> names_;
  std::vector<std::vector<uint8_t>> bytes_;
  std::vector<PLATONLINEFIELD> fields_;
};

class SearchJob : public RequestJob {
public:
  SearchJob(PLATONLINESTORAGE *storage, const PLATONLINESEARCH *search, PLATONLINEREQUESTFN fn,
            void *userData)
      : RequestJob(storage, search->table, fn, userData), search_(*search),
        filter_(search->filter ? search->filter : ""), sort_(search->sort ? search->sort : ""),
        target_(search->targetFilter ? search->targetFilter : "") {
    // The struct copy still holds the caller's pointers. Each is replaced below by one into this
    // job's own strings, and namePointers_ is filled only after names_ has its final size.
    names_.assign(search->fields, search->fields + search->numFields);
    for (const std::string &name : names_)
      namePointers_.push_back(name.c_str());
    search_.table = table_.c_str();
    search_.fields = namePointers_.data();
    search_.filter = filter_.c_str();
    search_.sort = sort_.c_str();
    search_.targetFilter = target_.c_str();
  }

protected:
  int Perform(PLATONLINEOUTPUT *output) override {
    int result = PlatStoreSearch(PlatOnlineCoreStore(), storage_->gameId, &search_, &records_);
    // Each entry of records points at the first field of one record, so field f of record r is
    // records[r][f]. The data stays in records_, which lives as long as the job.
    output->numRecords = (int)records_.records.size();
    output->numFields = search_.numFields;
    output->records = records_.records.data();
    return result;
  }

private:
  PLATONLINESEARCH search_;
  std::string filter_, sort_, target_;
  std::vector<std::string> names_;
  std::vector<const char *> namePointers_;
  PLATSTORERECORDS records_;
};

// A refused job is freed on return and its callback is never made, so the caller learns of it from
// the return value alone.
int Enqueue(std::unique_ptr<PlatOnlineJob> job) {
  if (PlatOnlineFaultTake(PLATONLINE_FAULT_REFUSE))
    return PLATONLINE_ERR_REFUSED;
  return PlatOnlineCoreEnqueue(std::move(job));
}

}  // namespace

// Both results start as PLATONLINE_ERR_AUTH, so requests that run before the game and the profile
// have been set fail. Without a store, the core's own init result is returned and *out stays null.
int PlatOnlineStorageStartup(PLATONLINESTORAGE **out) {
  if (!out)
    return PLATONLINE_ERR_ARGS;
  *out = nullptr;
  if (!PlatOnlineCoreStore())
    return PlatOnlineCoreInitResult();
  *out = new PLATONLINESTORAGE{PlatOnlineCoreGeneration(), 0, PLATONLINE_ERR_AUTH, 0,
                               PLATONLINE_ERR_AUTH};
  return PLATONLINE_OK;
}

void PlatOnlineStorageShutdown(PLATONLINESTORAGE *storage) {
  if (!storage)
    return;
  // Queued jobs hold this pointer, so they must go before the handle is deleted.
  PlatOnlineCoreDropJobs(storage);
  delete storage;
}

void PlatOnlineStorageSetGame(PLATONLINESTORAGE *storage, const char *serviceName, int gameId,
                              const char *secretKey) {
  if (!storage)
    return;
  storage->gameId = gameId;
  // Set before the tests below, so a skipped check cannot leave an earlier game's success standing
  // beside the new id. The check runs within this call, not in a queued job.
  storage->gameResult = PLATONLINE_ERR_AUTH;
  PLATONLINESTORE *store = PlatOnlineCoreStore();
  if (store && storage->generation == PlatOnlineCoreGeneration() && IsName(serviceName) &&
      IsName(secretKey) && gameId > 0)
    storage->gameResult =
        PlatStoreCheckGame(store, serviceName, gameId, secretKey, PlatOnlineCoreHashCost());
}

void PlatOnlineStorageSetProfile(PLATONLINESTORAGE *storage, int profileId, const char *ticket) {
  if (!storage)
    return;
  // This id becomes the owner of records made through the handle, and updates reach only records
  // with that owner.
  storage->profileId = profileId;
  storage->profileResult =
      PlatOnlineCoreCheckTicket(profileId, ticket) ? PLATONLINE_OK : PLATONLINE_ERR_AUTH;
}

int PlatOnlineCreateRecord(PLATONLINESTORAGE *storage, const char *table,
                           const PLATONLINEFIELD *fields, int numFields, PLATONLINEREQUESTFN fn,
                           void *userData) {
  int check = CheckRequest(storage, table);
  if (check == PLATONLINE_OK)
    check = CheckFields(fields, numFields, 0);
  if (check != PLATONLINE_OK)
    return check;
  return Enqueue(std::make_unique<WriteJob>(storage, table, 0, fields, numFields, fn, userData));
}

int PlatOnlineUpdateRecord(PLATONLINESTORAGE *storage, const char *table, int recordId,
                           const PLATONLINEFIELD *fields, int numFields, PLATONLINEREQUESTFN fn,
                           void *userData) {
  int check = CheckRequest(storage, table);
  // An id of 0 must not get through, because WriteJob takes it to mean create.
  if (check == PLATONLINE_OK)
    check = recordId > 0 ? CheckFields(fields, numFields, 1) : PLATONLINE_ERR_ARGS;
  if (check != PLATONLINE_OK)
    return check;
  return Enqueue(
      std::make_unique<WriteJob>(storage, table, recordId, fields, numFields, fn, userData));
}

int PlatOnlineSearchForRecords(PLATONLINESTORAGE *storage, const PLATONLINESEARCH *search,
                               PLATONLINEREQUESTFN fn, void *userData) {
  if (!search)
    return PLATONLINE_ERR_ARGS;
  int check = CheckRequest(storage, search->table);
  if (check != PLATONLINE_OK)
    return check;
  // Only counts, lengths and ranges are judged here. An unknown table or column, or a filter that
  // does not parse, comes back later through the callback as PLATONLINE_ERR_QUERY.
  bool fieldsOk = search->numFields >= 1 && search->numFields <= PLATONLINE_FIELDS_MAX &&
                  search->fields;
  for (int i = 0; fieldsOk && i < search->numFields; ++i)
    fieldsOk = IsName(search->fields[i]);
  if (!fieldsOk || !IsOptionalText(search->filter) || !IsOptionalText(search->sort) ||
      !IsOptionalText(search->targetFilter) || search->offset < 0 || search->maxRecords < 1 ||
      search->maxRecords > PLATONLINE_SEARCH_MAX || search->surroundingRecords < 0 ||
      search->surroundingRecords > PLATONLINE_SEARCH_MAX)
    return PLATONLINE_ERR_ARGS;
  return Enqueue(std::make_unique<SearchJob>(storage, search, fn, userData));
}
