// The language layer. The page is drawn in English; after anything is put into the document,
// every visible text and input hint that is a key of WORDS is swapped for the chosen language,
// and "(UGX)" in labels shows the owner's currency. A text missing from the table stays English.
(function () {
  'use strict';

  // Keyed by the English text exactly as it shows on screen, without blanks around it.
  const WORDS = {
    // Menu and tabs
    'Overview': { lg: 'Ebiriwo', sw: 'Muhtasari' },
    'Transactions': { lg: "Entambula y'ensimbi", sw: 'Miamala' },
    'Quick sale': { lg: 'Okutunda amangu', sw: 'Mauzo ya haraka' },
    'Mobile Money SMS': { lg: 'SMS za Mobile Money', sw: 'SMS za Mobile Money' },
    'Money owed': { lg: 'Ebbanja', sw: 'Madeni' },
    'Owed': { lg: 'Ebbanja', sw: 'Madeni' },
    'Forecast': { lg: 'Okuteebereza', sw: 'Utabiri' },
    'Business report': { lg: 'Lipoota ya bizinensi', sw: 'Ripoti ya biashara' },
    'Orders': { lg: 'Ebyalagiddwa', sw: 'Oda' },
    'Ask Tindo': { lg: 'Buuza Tindo', sw: 'Uliza Tindo' },
    'Budgets': { lg: 'Embalirira', sw: 'Bajeti' },
    'Bills & Goals': { lg: "Ebisale n'ebiruubirirwa", sw: 'Bili na Malengo' },
    'Accounts': { lg: 'Akawunti', sw: 'Akaunti' },
    'History': { lg: 'Ebyafaayo', sw: 'Historia' },
    'Help': { lg: 'Obuyambi', sw: 'Msaada' },
    'Settings': { lg: 'Enteekateeka', sw: 'Mipangilio' },
    'More': { lg: 'Ebirala', sw: 'Zaidi' },
    'Add': { lg: 'Yongerako', sw: 'Ongeza' },
    'All accounts': { lg: 'Akawunti zonna', sw: 'Akaunti zote' },
    'Add transaction': { lg: 'Wandiika ensimbi', sw: 'Ongeza muamala' },
    '\u2212 Expense': { lg: '\u2212 Ensaasaanya', sw: '\u2212 Matumizi' },
    '+ Income': { lg: '+ Ensimbi eziyingidde', sw: '+ Mapato' },
    'Track every shilling': { lg: 'Manya buli siringi', sw: 'Fuatilia kila shilingi' },

    // Overview
    'Total balance': { lg: 'Ensimbi zonna eziriwo', sw: 'Salio lote' },
    'Money in': { lg: 'Ensimbi eziyingidde', sw: 'Pesa iliyoingia' },
    'Money out': { lg: 'Ensimbi ezifulumye', sw: 'Pesa iliyotoka' },
    'Left this month': { lg: 'Ezisigadde omwezi guno', sw: 'Iliyobaki mwezi huu' },
    'Owed to you': { lg: "Ensimbi z'obanja", sw: 'Unazodai' },
    'Business income': { lg: 'Enyingiza ya bizinensi', sw: 'Mapato ya biashara' },
    'Where the money went': { lg: 'Ensimbi gye zaagenda', sw: 'Pesa ilikokwenda' },
    'Who you paid most': { lg: 'Gwe wasasula ennyo', sw: 'Uliyemlipa zaidi' },
    'What Tindo noticed': { lg: "Tindo ky'erabye", sw: 'Tindo ilichogundua' },
    'Business vs personal': { lg: "Bizinensi n'eby'awaka", sw: 'Biashara dhidi ya binafsi' },
    'Daily spending': { lg: 'Ensaasaanya eya buli lunaku', sw: 'Matumizi ya kila siku' },
    'Mobile Money fees': { lg: 'Ebisale bya Mobile Money', sw: 'Ada za Mobile Money' },
    'Coming up': { lg: 'Ebijja', sw: 'Yanayokuja' },
    'Overdue': { lg: 'Ebiyise ku nnaku', sw: 'Imechelewa' },
    'All bills': { lg: 'Ebisale byonna', sw: 'Bili zote' },
    'See who owes you': { lg: 'Laba abakubanja', sw: 'Tazama wanaokudai' },
    'Nothing spent yet this month.': { lg: 'Tewannaba kusaasaanya mwezi guno.', sw: 'Bado hujatumia pesa mwezi huu.' },

    // The Add window and common words
    'Business': { lg: 'Bizinensi', sw: 'Biashara' },
    'Personal': { lg: "Eby'awaka", sw: 'Binafsi' },
    'Category': { lg: 'Ekika', sw: 'Aina' },
    'Date': { lg: 'Olunaku', sw: 'Tarehe' },
    'Note': { lg: 'Ekiwandiiko', sw: 'Maelezo' },
    'Account': { lg: 'Akawunti', sw: 'Akaunti' },
    'From account': { lg: 'Okuva ku akawunti', sw: 'Kutoka akaunti' },
    'To account': { lg: 'Okudda ku akawunti', sw: 'Kwenda akaunti' },
    'Move money': { lg: 'Tambuza ensimbi', sw: 'Hamisha pesa' },
    'Mobile money fee': { lg: 'Ekisale kya mobile money', sw: 'Ada ya mobile money' },
    'Transaction ID': { lg: "Ennamba y'okusasula", sw: 'Namba ya muamala' },
    'Optional': { lg: 'Si kya tteeka', sw: 'Si lazima' },
    'Save': { lg: 'Tereka', sw: 'Hifadhi' },
    'Cancel': { lg: 'Sazaamu', sw: 'Ghairi' },
    'Close': { lg: 'Ggalawo', sw: 'Funga' },
    'Edit': { lg: 'Kyusa', sw: 'Hariri' },
    'Change': { lg: 'Kyusa', sw: 'Badilisha' },
    'Delete': { lg: 'Sangulawo', sw: 'Futa' },
    'Open': { lg: 'Ggulawo', sw: 'Fungua' },
    'Send': { lg: 'Weereza', sw: 'Tuma' },
    'Copy': { lg: 'Koppa', sw: 'Nakili' },
    'Undo': { lg: 'Zzaayo', sw: 'Tendua' },
    'Mark paid': { lg: 'Kisasuddwa', sw: 'Imelipwa' },
    'Record payment': { lg: 'Wandiika okusasula', sw: 'Rekodi malipo' },
    'Turn on': { lg: 'Ggulawo', sw: 'Washa' },
    'Turn off': { lg: 'Ggyako', sw: 'Zima' },
    'Unlock': { lg: 'Ggulawo', sw: 'Fungua' },
    'Tindo is locked': { lg: 'Tindo esibiddwa', sw: 'Tindo imefungwa' },
    'Forgot your PIN?': { lg: 'Weerabidde PIN yo?', sw: 'Umesahau PIN yako?' },

    // Quick sale and credit book
    'Gave on credit': { lg: 'Mpadde ku bbanja', sw: 'Nimekopesha' },
    '+ Gave on credit': { lg: '+ Mpadde ku bbanja', sw: '+ Nimekopesha' },
    'Paid': { lg: 'Yasasudde', sw: 'Amelipa' },
    'Statement': { lg: 'Sitatimenti', sw: 'Taarifa' },
    'Stock came in': { lg: 'Ebyamaguzi bizze', sw: 'Mzigo umefika' },

    // Settings and help
    'Language and money': { lg: "Olulimi n'ensimbi", sw: 'Lugha na pesa' },
    'Language': { lg: 'Olulimi', sw: 'Lugha' },
    'Currency': { lg: 'Ensimbi', sw: 'Sarafu' },
    'Backup': { lg: "Kkopi ey'okwerinda", sw: 'Nakala rudufu' },
    'Back up now': { lg: 'Kola kkopi kati', sw: 'Hifadhi nakala sasa' },
    'Reminders': { lg: 'Okujjukiza', sw: 'Vikumbusho' },
    'Appearance': { lg: 'Endabika', sw: 'Mwonekano' },
    'PIN lock': { lg: 'Okusiba ne PIN', sw: 'Kufuli ya PIN' },
    'Set a PIN': { lg: 'Teekawo PIN', sw: 'Weka PIN' },
    'Your business': { lg: 'Bizinensi yo', sw: 'Biashara yako' },
    'Categories': { lg: 'Ebika', sw: 'Aina' },
    'Tindo in six steps': { lg: 'Tindo mu mitendera mukaaga', sw: 'Tindo kwa hatua sita' },
    'Talk to us': { lg: 'Yogera naffe', sw: 'Ongea nasi' },
    'Chat with us on WhatsApp': { lg: 'Yogera naffe ku WhatsApp', sw: 'Piga gumzo nasi kwenye WhatsApp' },
    'Good to know': { lg: 'Kirungi okumanya', sw: 'Vizuri kujua' },

    // The advisor chat
    'What would you like to know?': { lg: 'Oyagala kumanya ki?', sw: 'Ungependa kujua nini?' },
    'Type your question\u2026': { lg: 'Wandiika ekibuuzo kyo\u2026', sw: 'Andika swali lako\u2026' },
    'New chat': { lg: 'Emboozi empya', sw: 'Mazungumzo mapya' },
    'Past chats': { lg: "Emboozi ez'edda", sw: 'Mazungumzo ya zamani' },
    'Advisor settings': { lg: "Enteekateeka z'omuwabuzi", sw: 'Mipangilio ya mshauri' },
    'Thinking\u2026': { lg: 'Ndowooza\u2026', sw: 'Nafikiri\u2026' },
  };

  // The money pages' own texts (overview, transactions and the editor, accounts, budgets,
  // history, bills and goals), kept beside the frame's table and looked up after it.
  const MONEY_WORDS = {
    // Overview
    'Good morning': { lg: 'Wasuze otya', sw: 'Habari za asubuhi' },
    'Good afternoon': { lg: 'Osiibye otya', sw: 'Habari za mchana' },
    'Good evening': { lg: 'Osiibye otya', sw: 'Habari za jioni' },
    'This month': { lg: 'Omwezi guno', sw: 'Mwezi huu' },
    'Left': { lg: 'Ezisigaddewo', sw: 'Iliyobaki' },
    'Short by': { lg: 'Ebulako', sw: 'Upungufu' },
    'Your money': { lg: 'Ensimbi zo', sw: 'Pesa zako' },
    'Manage': { lg: 'Tegeka', sw: 'Simamia' },
    'Cash in hand': { lg: 'Ensimbi eziri mu ngalo', sw: 'Pesa taslimu mkononi' },
    'Counted by Tindo': { lg: 'Ebaliddwa Tindo', sw: 'Imehesabiwa na Tindo' },
    'Same as your last SMS': { lg: "Kye kimu n'obubaka bwo obusembayo", sw: 'Sawa na SMS yako ya mwisho' },
    'Where do you keep your money?': { lg: 'Ensimbi zo ozikuuma wa?', sw: 'Unaweka pesa zako wapi?' },
    'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every shilling for you.': {
      lg: "Yongerako Cash, Mobile Money ne Bbanka n'ensimbi eziri mu buli kimu leero. Olwo Tindo ekubalira buli siringi.",
      sw: 'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila shilingi.',
    },
    'Add my money': { lg: 'Yongerako ensimbi zange', sw: 'Ongeza pesa zangu' },
    'Your money helper. Ask in English, Luganda or Swahili.': {
      lg: 'Omuyambi wo ku nsimbi. Buuza mu Lungereza, Luganda oba Luswayiri.',
      sw: 'Msaidizi wako wa pesa. Uliza kwa Kiingereza, Kiganda au Kiswahili.',
    },
    'Ask about your money\u2026': { lg: 'Buuza ku nsimbi zo\u2026', sw: 'Uliza kuhusu pesa zako\u2026' },
    'Ask': { lg: 'Buuza', sw: 'Uliza' },
    'Where is my money going this month?': { lg: 'Ensimbi zange zigenda wa omwezi guno?', sw: 'Pesa zangu zinaenda wapi mwezi huu?' },
    'Can I afford my next bills? What should I do first?': {
      lg: 'Nsobola okusasula ebisale byange ebiddako? Nsooke kukola ki?',
      sw: 'Je, naweza kulipa bili zangu zijazo? Nianze na nini?',
    },
    'How can I grow my profit?': { lg: 'Nnyinza ntya okwongera ku magoba gange?', sw: 'Ninawezaje kukuza faida yangu?' },
    'Nobody owes you money right now': { lg: 'Tewali akulinako bbanja kati', sw: 'Hakuna anayekudai sasa hivi' },
    'Nothing is late': { lg: 'Tewali kikeereye', sw: 'Hakuna kilichochelewa' },
    'Add a few transactions and insights will appear here.': {
      lg: "Wandiika entambula ntono, n'ebyo Tindo by'erabye bijja kulabikira wano.",
      sw: 'Ongeza miamala michache na maarifa yataonekana hapa.',
    },
    'point at a bar to see the amount': { lg: 'teeka akasongezo ku kikondo olabe omuwendo', sw: 'elekeza kwenye mstari uone kiasi' },
    'Last 6 months': { lg: 'Emyezi 6 egiyise', sw: 'Miezi 6 iliyopita' },
    'In': { lg: 'Eziyingidde', sw: 'Iliyoingia' },
    'Out': { lg: 'Ezifulumye', sw: 'Iliyotoka' },
    'Business spending': { lg: 'Ensaasaanya ya bizinensi', sw: 'Matumizi ya biashara' },
    'Personal spending': { lg: "Ensaasaanya ey'awaka", sw: 'Matumizi binafsi' },
    'No bills in the next 45 days.': { lg: 'Tewali bisale mu nnaku 45 eziddako.', sw: 'Hakuna bili katika siku 45 zijazo.' },
    'Today': { lg: 'Leero', sw: 'Leo' },
    'Add a payee when you record spending to see this.': {
      lg: "Wandiika gw'osasudde bw'owandiika ensaasaanya olabe kino.",
      sw: 'Ongeza uliyemlipa unaporekodi matumizi ili uone hii.',
    },
    'Start with one transaction': { lg: "Tandika n'entambula emu", sw: 'Anza na muamala mmoja' },

    // Transactions and the editor
    'Export CSV': { lg: 'Fulumya CSV', sw: 'Hamisha CSV' },
    'Search payee, note or category\u2026': { lg: "Noonya gw'osasudde, ekiwandiiko oba ekika\u2026", sw: 'Tafuta aliyelipwa, maelezo au aina\u2026' },
    'All types': { lg: 'Entambula zonna', sw: 'Miamala yote' },
    'Expenses': { lg: 'Ensaasaanya', sw: 'Matumizi' },
    'Income': { lg: 'Enyingiza', sw: 'Mapato' },
    'Transfers': { lg: 'Okutambuza', sw: 'Uhamisho' },
    'Business + personal': { lg: "Bizinensi + eby'awaka", sw: 'Biashara + binafsi' },
    'Business only': { lg: 'Bizinensi zokka', sw: 'Biashara pekee' },
    'Personal only': { lg: "Eby'awaka byokka", sw: 'Binafsi pekee' },
    'All categories': { lg: 'Ebika byonna', sw: 'Aina zote' },
    'Details': { lg: 'Ebisingawo', sw: 'Undani' },
    'Amount': { lg: 'Omuwendo', sw: 'Kiasi' },
    'Moved money': { lg: 'Ensimbi ezitambuziddwa', sw: 'Pesa iliyohamishwa' },
    'Uncategorised': { lg: 'Tekiri mu kika', sw: 'Bila aina' },
    'Transfer': { lg: 'Okutambuza', sw: 'Uhamisho' },
    'No transactions match': { lg: 'Tewali ntambula ekwatagana', sw: 'Hakuna muamala unaolingana' },
    'Deleted': { lg: 'Kisanguddwawo', sw: 'Imefutwa' },
    'Saved': { lg: 'Kiterekeddwa', sw: 'Imehifadhiwa' },
    'Updated': { lg: 'Kikyusiddwa', sw: 'Imesasishwa' },
    'New transaction': { lg: 'Entambula empya', sw: 'Muamala mpya' },
    'Edit transaction': { lg: 'Kyusa entambula', sw: 'Hariri muamala' },
    'Into account': { lg: 'Okuyingira mu akawunti', sw: 'Kuingia akaunti' },
    'Paid to / received from': { lg: "Gw'osasudde / gw'ofunyeeko", sw: 'Uliyemlipa / uliyepokea kwake' },
    'e.g. Shell Ntinda, or a customer\'s name': { lg: "okug. Shell Ntinda, oba erinnya ly'omuguzi", sw: 'mf. Shell Ntinda, au jina la mteja' },
    'Business or personal?': { lg: "Bizinensi oba eby'awaka?", sw: 'Biashara au binafsi?' },
    'Fee and transaction ID': { lg: "Ekisale n'ennamba y'okusasula", sw: 'Ada na namba ya muamala' },
    'Save & add another': { lg: 'Tereka oyongereko endala', sw: 'Hifadhi uongeze mwingine' },
    'Read a receipt photo': { lg: 'Soma ekifaananyi kya lisiiti', sw: 'Soma picha ya risiti' },
    'Reading the receipt...': { lg: 'Nsoma lisiiti...', sw: 'Ninasoma risiti...' },
    'Filled in. Check it, then Save.': { lg: 'Kijjuziddwa. Kikebere, olwo Tereka.', sw: 'Imejazwa. Ikague, kisha Hifadhi.' },
    'Filled in. The date could not be read, so check it.': {
      lg: 'Kijjuziddwa. Olunaku terusomeddwa, kale lukebere.',
      sw: 'Imejazwa. Tarehe haikusomeka, kwa hiyo ikague.',
    },
    'Enter an amount': { lg: 'Wandiika omuwendo', sw: 'Weka kiasi' },
    'Pick a category': { lg: 'Londa ekika', sw: 'Chagua aina' },
    'Add an account first': { lg: 'Sooka oyongereko akawunti', sw: 'Kwanza ongeza akaunti' },
    'Tindo needs a place where the money comes from or goes to.': {
      lg: 'Tindo yeetaaga ekifo ensimbi gye ziva oba gye zigenda.',
      sw: 'Tindo inahitaji mahali pesa zinapotoka au zinapokwenda.',
    },

    // Accounts and categories
    '+ Account': { lg: '+ Akawunti', sw: '+ Akaunti' },
    'Where your money is kept. Check them against the real balance to find leaks.': {
      lg: "Ensimbi zo gye zikuumibwa. Zigeraageranye n'ezo ezaddala okuzuula eziwalampa.",
      sw: 'Mahali pesa zako zinapowekwa. Zilinganishe na salio halisi ili kugundua zinazovuja.',
    },
    'Starting balance': { lg: "Ensimbi z'otandise nazo", sw: 'Salio la mwanzo' },
    'Check': { lg: 'Kebera', sw: 'Kagua' },
    'Real balance now': { lg: 'Ensimbi ezaddala kati', sw: 'Salio halisi sasa' },
    'Perfect, it matches. Everything is recorded.': {
      lg: 'Kirungi nnyo, bikwatagana. Byonna biwandiikiddwa.',
      sw: 'Safi, inalingana. Kila kitu kimerekodiwa.',
    },
    'Record as untracked spending': { lg: "Wandiika ng'ensaasaanya etamanyiddwa", sw: 'Rekodi kama matumizi yasiyojulikana' },
    'Record as other income': { lg: "Wandiika ng'enyingiza endala", sw: 'Rekodi kama mapato mengine' },
    'New account': { lg: 'Akawunti empya', sw: 'Akaunti mpya' },
    'Edit account': { lg: 'Kyusa akawunti', sw: 'Hariri akaunti' },
    'Name': { lg: 'Erinnya', sw: 'Jina' },
    'Type': { lg: 'Ekika', sw: 'Aina' },
    'Mobile money': { lg: 'Ensimbi ku ssimu', sw: 'Pesa ya simu' },
    'e.g. Stanbic Bank, Savings box': { lg: "okug. Stanbic Bank, Akasanduuko k'okutereka", sw: 'mf. Stanbic Bank, Kisanduku cha akiba' },
    'The starting balance is what the account held before you started using Tindo.': {
      lg: "Ensimbi z'otandise nazo ze zaali mu akawunti nga tonnatandika kukozesa Tindo.",
      sw: 'Salio la mwanzo ni kiasi kilichokuwa kwenye akaunti kabla hujaanza kutumia Tindo.',
    },
    'Hide account': { lg: 'Kweka akawunti', sw: 'Ficha akaunti' },
    'Account saved': { lg: 'Akawunti eterekeddwa', sw: 'Akaunti imehifadhiwa' },
    'Account hidden': { lg: 'Akawunti ekwekeddwa', sw: 'Akaunti imefichwa' },
    'Balance updated': { lg: 'Bbalansi ekyusiddwa', sw: 'Salio limesasishwa' },
    'New category': { lg: 'Ekika ekipya', sw: 'Aina mpya' },
    'Edit category': { lg: 'Kyusa ekika', sw: 'Hariri aina' },
    'Colour': { lg: 'Langi', sw: 'Rangi' },
    'Monthly budget': { lg: 'Embalirira ya buli mwezi', sw: 'Bajeti ya kila mwezi' },
    '0 = no limit': { lg: '0 = tewali kkomo', sw: '0 = hakuna kikomo' },
    'Hide category': { lg: 'Kweka ekika', sw: 'Ficha aina' },
    'Category saved': { lg: 'Ekika kiterekeddwa', sw: 'Aina imehifadhiwa' },
    'Category hidden': { lg: 'Ekika kikwekeddwa', sw: 'Aina imefichwa' },

    // Budgets
    'Set a monthly limit for each kind of spending. Leave 0 for no limit.': {
      lg: "Teekawo ekkomo lya buli mwezi ku buli kika ky'ensaasaanya. Leka 0 bw'oba toyagala kkomo.",
      sw: 'Weka kikomo cha kila mwezi kwa kila aina ya matumizi. Acha 0 ikiwa hutaki kikomo.',
    },
    'Spent of your budgets': { lg: 'Ebisaasaanyiziddwa ku mbalirira zo', sw: 'Kilichotumika kwenye bajeti zako' },
    'No limit': { lg: 'Tewali kkomo', sw: 'Hakuna kikomo' },
    'Budget saved': { lg: 'Embalirira eterekeddwa', sw: 'Bajeti imehifadhiwa' },

    // History
    'Everything added, changed or deleted in Tindo on this device, newest first': {
      lg: 'Buli ekyayongerwako, ekyakyusibwa oba ekyasangulwawo mu Tindo ku kyuma kino, ebipya okusooka',
      sw: 'Kila kilichoongezwa, kubadilishwa au kufutwa kwenye Tindo katika kifaa hiki, vipya kwanza',
    },
    'Show': { lg: 'Laga', sw: 'Onyesha' },
    'Everything': { lg: 'Byonna', sw: 'Kila kitu' },
    'Clients': { lg: 'Bakasitoma', sw: 'Wateja' },
    'Bills': { lg: 'Ebisale', sw: 'Bili' },
    'Goals': { lg: 'Ebiruubirirwa', sw: 'Malengo' },
    'Invoices': { lg: 'Invoyisi', sw: 'Ankara' },
    'Added': { lg: 'Kyayongeddwako', sw: 'Imeongezwa' },
    'Changed': { lg: 'Kyakyusiddwa', sw: 'Imebadilishwa' },
    'Put back': { lg: 'Kizzeeyo', sw: 'Rudisha' },
    'Show older': { lg: 'Laga ebikadde', sw: 'Onyesha za zamani' },
    'Nothing here yet': { lg: 'Tewali kintu wano kati', sw: 'Bado hakuna kitu hapa' },
    'Each time you add, change or delete something, it shows up here.': {
      lg: "Buli lw'oyongerako, okyusa oba osangulawo ekintu, kirabikira wano.",
      sw: 'Kila unapoongeza, kubadilisha au kufuta kitu, kinaonekana hapa.',
    },

    // Bills and goals
    'Never be surprised by rent or a subscription again.': {
      lg: "Ppangisa oba ssente z'okwewandiisa tezikyakwekanga nate.",
      sw: 'Usishtukizwe tena na kodi ya nyumba au usajili.',
    },
    '+ Bill': { lg: '+ Ekisale', sw: '+ Bili' },
    '+ Goal': { lg: '+ Ekiruubirirwa', sw: '+ Lengo' },
    'Savings goals': { lg: "Ebiruubirirwa by'okutereka", sw: 'Malengo ya akiba' },
    'Due today': { lg: 'Kisasulwa leero', sw: 'Inalipwa leo' },
    'Once': { lg: 'Omulundi gumu', sw: 'Mara moja' },
    'Every month': { lg: 'Buli mwezi', sw: 'Kila mwezi' },
    'Every 3 months': { lg: 'Buli myezi 3', sw: 'Kila miezi 3' },
    'Every 6 months': { lg: 'Buli myezi 6', sw: 'Kila miezi 6' },
    'Every year': { lg: 'Buli mwaka', sw: 'Kila mwaka' },
    '+ Add money': { lg: '+ Yongerako ensimbi', sw: '+ Ongeza pesa' },
    'No bills yet': { lg: 'Tewannaba bisale', sw: 'Bado hakuna bili' },
    'Add rent, internet or a licence and Tindo reminds you before each one is due.': {
      lg: 'Yongerako ppangisa, intaneti oba layisinsi, Tindo ekujjukize nga buli kimu tekinnatuuka.',
      sw: 'Ongeza kodi, intaneti au leseni na Tindo itakukumbusha kabla ya kila moja kufika.',
    },
    'No goals yet': { lg: 'Tewannaba biruubirirwa', sw: 'Bado hakuna malengo' },
    'Add one for rent, a laptop or emergency savings.': {
      lg: "Yongerako ekya ppangisa, laptop oba okutereka okw'ebizibu ebigwawo.",
      sw: 'Ongeza moja kwa kodi, kompyuta ndogo au akiba ya dharura.',
    },
    'Goals are money you\'ve decided to set aside. Adding money to a goal doesn\'t move it between accounts. It reminds you that it\'s already promised.': {
      lg: "Ebiruubirirwa ze nsimbi z'osazeewo okuterekera ku bbali. Okwongera ensimbi ku kiruubirirwa tekuzitambuza wakati wa akawunti. Kikujjukiza nti zaasuubizibwa dda.",
      sw: 'Malengo ni pesa ulizoamua kuweka kando. Kuongeza pesa kwenye lengo hakuzihamishi kati ya akaunti. Kunakukumbusha kuwa zimeshaahidiwa.',
    },
    'New bill': { lg: 'Ekisale ekipya', sw: 'Bili mpya' },
    'Edit bill': { lg: 'Kyusa ekisale', sw: 'Hariri bili' },
    'e.g. Rent, Internet, Licence': { lg: 'okug. Ppangisa, Intaneti, Layisinsi', sw: 'mf. Kodi, Intaneti, Leseni' },
    'Next due': { lg: 'Kisasulwa ddi', sw: 'Tarehe ijayo ya kulipa' },
    'Repeats': { lg: 'Kiddiŋŋana', sw: 'Inajirudia' },
    'Business or personal': { lg: "Bizinensi oba eby'awaka", sw: 'Biashara au binafsi' },
    'e.g. USD 100': { lg: 'okug. USD 100', sw: 'mf. USD 100' },
    'Amount paid': { lg: 'Omuwendo ogusasuddwa', sw: 'Kiasi kilicholipwa' },
    'Paid from': { lg: 'Kisasuddwa okuva ku', sw: 'Imelipwa kutoka' },
    'This records the payment and moves the bill to its next due date.': {
      lg: "Kino kiwandiika okusasula era kisengula ekisale okudda ku lunaku lwakyo oluddako.",
      sw: 'Hii inarekodi malipo na kusogeza bili hadi tarehe yake ijayo.',
    },
    'New goal': { lg: 'Ekiruubirirwa ekipya', sw: 'Lengo jipya' },
    'Edit goal': { lg: 'Kyusa ekiruubirirwa', sw: 'Hariri lengo' },
    'e.g. Rent fund, New laptop': { lg: 'okug. Ensimbi za ppangisa, Laptop empya', sw: 'mf. Akiba ya kodi, Kompyuta mpya' },
    'Target (UGX)': { lg: 'Ekigendererwa (UGX)', sw: 'Lengo (UGX)' },
    'Already set aside': { lg: 'Ezimaze okuterekebwa', sw: 'Ulichokwisha weka kando' },
    'Deadline': { lg: 'Olunaku olusembayo', sw: 'Tarehe ya mwisho' },
    'Remove': { lg: 'Ggyawo', sw: 'Ondoa' },
    'Bill saved': { lg: 'Ekisale kiterekeddwa', sw: 'Bili imehifadhiwa' },
    'Bill removed': { lg: 'Ekisale kiggiddwawo', sw: 'Bili imeondolewa' },
    'Payment recorded': { lg: 'Okusasula kuwandiikiddwa', sw: 'Malipo yamerekodiwa' },
    'Goal saved': { lg: 'Ekiruubirirwa kiterekeddwa', sw: 'Lengo limehifadhiwa' },
    'Goal removed': { lg: 'Ekiruubirirwa kiggiddwawo', sw: 'Lengo limeondolewa' },
    'Added to goal': { lg: 'Kyongeddwa ku kiruubirirwa', sw: 'Imeongezwa kwenye lengo' },
  };

  const SKIP_TAGS = new Set(['TEXTAREA', 'SCRIPT', 'STYLE']);
  let language = 'en';
  let currency = 'UGX';
  let watching = false;

  function idle() {
    return language === 'en' && currency === 'UGX';
  }

  function lookup(key) {
    if (Object.prototype.hasOwnProperty.call(WORDS, key)) return WORDS[key];
    return Object.prototype.hasOwnProperty.call(MONEY_WORDS, key) ? MONEY_WORDS[key] : null;
  }

  function swap(text) {
    const key = text.trim();
    let out = text;
    const entry = lookup(key);
    if (key && entry && entry[language]) {
      const at = text.indexOf(key);
      out = text.slice(0, at) + entry[language] + text.slice(at + key.length);
    }
    if (currency !== 'UGX') out = out.split('(UGX)').join('(' + currency + ')');
    return out;
  }

  // Text inside these is the owner's own or a message: never rewritten.
  function skipped(node) {
    for (let el = node.parentElement; el; el = el.parentElement) {
      if (SKIP_TAGS.has(el.tagName)) return true;
      if (el.classList.contains('msg') || el.hasAttribute('data-no-translate')) return true;
    }
    return false;
  }

  function walk(root) {
    if (idle() || !root) return;
    const texts = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      const value = node.nodeValue;
      if (!value || !value.trim() || skipped(node)) continue;
      const next = swap(value);
      if (next !== value) node.nodeValue = next;
    }
    if (root.querySelectorAll) {
      // The root too: an input added on its own carries its hint itself.
      const hinted = Array.from(root.querySelectorAll('[placeholder]'));
      if (root.hasAttribute && root.hasAttribute('placeholder')) hinted.unshift(root);
      hinted.forEach((el) => {
        const hint = el.getAttribute('placeholder');
        const next = swap(hint);
        if (next !== hint) el.setAttribute('placeholder', next);
      });
    }
  }

  function watch() {
    // Only additions are watched, so rewriting a text value never sets the watcher off again.
    new MutationObserver((records) => {
      for (const record of records) {
        record.addedNodes.forEach((node) => {
          if (node.nodeType === Node.ELEMENT_NODE) walk(node);
          else if (node.nodeType === Node.TEXT_NODE && node.parentElement) walk(node.parentElement);
        });
      }
    }).observe(document.body, { childList: true, subtree: true });
  }

  function use(lang, cur) {
    const next = lang === 'lg' || lang === 'sw' ? lang : 'en';
    if (watching && next !== language) {
      // Screens already drawn in one language are not turned into another.
      window.location.reload();
      return;
    }
    language = next;
    currency = cur || 'UGX';
    document.documentElement.setAttribute('lang', language);
    if (!watching) {
      watching = true;
      watch();
    }
    walk(document.body);
  }

  window.TindoI18n = { WORDS, MONEY_WORDS, use };
})();
