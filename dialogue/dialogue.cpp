// shared questions
