// The formula language of skins and model files: infix expressions over
// numbers, truth values, names and calls, parsed into a syntax tree whose node
// kinds are the token types. Precedence comes from the layering of the rules,
// lowest first; every binary level is a loop whose operator becomes the root of
// what was parsed so far, so all binary operators associate to the left, "^"
// included ("2^3^2" is (2^3)^2). A unary operator applies to a primary only and
// binds tighter than "^" ("-2^2" is (-2)^2).
//
// The token types are fixed by FormulaTokens.tokens ('(', ')' and ',' follow as
// 31, 32 and 33): the builders switch on them.
grammar Formula;

options
{
    language = C;
    output = AST;
    ASTLabelType = pANTLR3_BASE_TREE;
    tokenVocab = FormulaTokens;
}

tokens
{
    PARAM;
    NEGATE;
}

formula
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | value
    ;

value
    : INTEGER
    | FLOAT
    | STRING
    | DATETIME
    | BOOLEAN
    | parameter
    | functionCall
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

// The parser takes any number of arguments; the builders check the name and
// the count.
functionCall
    : IDENT '(' (logicalExpression (',' logicalExpression)*)? ')' -> ^(IDENT logicalExpression*)
    ;

// Words are case-sensitive. A keyword followed by a character that continues
// an identifier is part of one IDENT ("order", "not.x").

OR
    : '||'
    | 'or'
    ;

AND
    : '&&'
    | 'and'
    ;

EQUALS
    : '=='
    | '='
    ;

NOTEQUALS
    : '!='
    | '<>'
    ;

LTH
    : '<'
    ;

LTEQ
    : '<='
    ;

GT
    : '>'
    ;

GTEQ
    : '>='
    ;

PLUS
    : '+'
    ;

MINUS
    : '-'
    ;

MULT
    : '*'
    ;

DIV
    : '/'
    ;

MOD
    : '%'
    ;

POW
    : '^'
    ;

NOT
    : '!'
    | 'not'
    ;

// Any character from code 32 up but the quote and the backslash, which are
// escaped; bytes above 127 are characters of their own.
STRING
    : '\'' (EscapeSequence | ~('\u0000'..'\u001F' | '\'' | '\\'))* '\''
    ;

INTEGER
    : ('0'..'9')+
    ;

// No sign and no exponent: "-3" is a minus and a number, "1e5" a number and a name.
FLOAT
    : ('0'..'9')* '.' ('0'..'9')+
    ;

DATETIME
    : '#' (~'#')* '#'
    ;

BOOLEAN
    : 'true'
    | 'false'
    ;

IDENT
    : ('a'..'z' | 'A'..'Z' | '_' | '$') ('a'..'z' | 'A'..'Z' | '0'..'9' | '_' | '$' | '.')*
    ;

fragment EscapeSequence
    : '\\' ('n' | 'r' | 't' | '\'' | '\\' | UnicodeEscape)
    ;

fragment UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment HexDigit
    : '0'..'9'
    | 'a'..'f'
    | 'A'..'F'
    ;

// One token per whitespace character, out of the parser's sight.
WS
    : (' ' | '\t' | '\n' | '\u000C' | '\r') { $channel = HIDDEN; }
    ;
