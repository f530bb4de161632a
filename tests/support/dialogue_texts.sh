# The dialogue's texts for shell checks, read from the one fixture every kind
# of test reads: sets ASK_VERB, ASK_NUMBER, ASK_PERSON and RESULT (UTF-8).
#   source tests/support/dialogue_texts.sh
while IFS= read -r dialogue_line; do
  case $dialogue_line in
    "define "*" = "*)
      dialogue_name=${dialogue_line#define }
      printf -v "${dialogue_name%% = *}" '%b' "${dialogue_line#* = }"
      ;;
  esac
done < "$(dirname "${BASH_SOURCE[0]}")/../fixtures/dialogue_texts.txt"
unset dialogue_line dialogue_name
